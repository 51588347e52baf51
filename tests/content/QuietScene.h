#pragma once
// For tests that build the real play scene from a level file: a data folder of their own, the
// globals put back afterwards, and the log kept quiet while the scene builds.
#include "core/GlobalsGuard.h"
#include "core/TempDataFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace velvane::testutil {

class QuietScene : public TempDataFolder {
protected:
    void SetUp() override {
        TempDataFolder::SetUp();
        Log::SetEcho(Log::Echo::None);
    }
    void TearDown() override {
        Log::SetEcho(Log::Echo::Errors);
        TempDataFolder::TearDown();
    }
    GlobalsGuard globals;
    Engine engine;
};

}  // namespace velvane::testutil
