#pragma once
// What the window tests share: whether they are wanted (they need a display or SDL's offscreen
// driver, so they skip unless asked for) and where their pictures go.
#include <cstdlib>
#include <filesystem>

#include "platform/Files.h"

namespace velvane::testing {

inline bool WindowTestsWanted() {
#ifdef VELVANE_WINDOW_TESTS
    return true;
#else
    const char* e = std::getenv("VELVANE_WINDOW_TESTS");
    return e && *e && *e != '0';
#endif
}

/// $VELVANE_SMOKE_OUT when set, else a folder in the test data folder; made when missing.
inline std::filesystem::path OutputFolder() {
    const char* out = std::getenv("VELVANE_SMOKE_OUT");
    std::filesystem::path folder = out && *out ? std::filesystem::path(out) : Files::DataFolder() / "window-smoke";
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace velvane::testing
