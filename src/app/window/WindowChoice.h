#pragma once
// The window that a window run opens, as the command line chooses it (app/WindowSize.h).
#include "app/WindowSize.h"
#include "platform/backends/sdlWindow.h"

namespace velvane {

/// The window's options from the command line, `size` in points.
WindowOptions ChooseWindow(const AppOptions& options, WindowSize size);

}  // namespace velvane
