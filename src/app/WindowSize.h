#pragma once
// What the command line says of the window a window run opens, read without the window:
//   --window WxH   its size in points (e.g. 720x1280 for a phone held upright); for
//                  `velvane play` the same as --screen W H, which also sets a headless run's screen
//   --fullscreen   the whole display instead
//   --gles         an OpenGL ES 3.0 context (what phones have) even where desktop OpenGL 3.3 is
//                  there; the environment variable VELVANE_GLES=1 asks for the same
//   --aa MODE      how edges are smoothed: off, fxaa, msaa or auto (the default)
// The program checks these before it loads the window front end (app/window/WindowChoice.h
// turns them into the window's options).
#include <optional>

#include "app/AppOptions.h"
#include "platform/Antialiasing.h"

namespace velvane {

struct WindowSize {
    int width = 1280;
    int height = 720;
};

/// "WxH" of --window, or nothing without it; throws UsageError for another form.
std::optional<WindowSize> ReadWindowSize(const AppOptions& options);
/// --gles, or VELVANE_GLES set to anything but "" and "0".
bool WantsGles(const AppOptions& options);
/// --aa MODE, auto without it; throws UsageError for another word.
Antialiasing ReadAntialiasing(const AppOptions& options);

}  // namespace velvane
