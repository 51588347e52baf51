#pragma once
// The window that a window run opens, as the command line chooses it:
//   --window WxH   its size in points (e.g. 720x1280 for a phone held upright); for
//                  `velvane play` the same as --screen W H, which also sets a headless run's screen
//   --fullscreen   the whole display instead
//   --gles         an OpenGL ES 3.0 context (what phones have) even where desktop OpenGL 3.3 is
//                  there; the environment variable VELVANE_GLES=1 asks for the same
#include <optional>

#include "app/AppOptions.h"

namespace velvane {

struct WindowOptions;  // platform/backends/sdlWindow.h: the tools that only read options need no window

struct WindowSize {
    int width = 1280;
    int height = 720;
};

/// "WxH" of --window, or nothing without it; throws UsageError for another form.
std::optional<WindowSize> ReadWindowSize(const AppOptions& options);
/// --gles, or VELVANE_GLES set to anything but "" and "0".
bool WantsGles(const AppOptions& options);
/// The window's options from the command line, `size` in points.
WindowOptions ChooseWindow(const AppOptions& options, WindowSize size);
/// No display to show a window on: a window run then draws with SDL's offscreen driver.
bool NoDisplay();

}  // namespace velvane
