#pragma once
// Keeps the process-wide game state of a test from leaking into the next: a fixture holding it
// starts from that state as a fresh process has it and leaves it so. Declared before the
// fixture's engine, it goes after the engine, so what the scene's objects wrote on their way out
// is reset too.
#include "core/Globals.h"

namespace velvane::testutil {

struct GlobalsGuard {
    GlobalsGuard() { GlobalValues::Reset(); }
    GlobalsGuard(const GlobalsGuard&) = delete;
    GlobalsGuard& operator=(const GlobalsGuard&) = delete;
    ~GlobalsGuard() { GlobalValues::Reset(); }
};

}  // namespace velvane::testutil
