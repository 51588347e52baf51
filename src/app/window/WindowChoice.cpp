/*
 * Gathers the command line's window choices into one WindowOptions; the UsageError for an unknown
 * --aa word passes through to the caller.
 */
#include "app/window/WindowChoice.h"

namespace velvane {

WindowOptions ChooseWindow(const AppOptions& options, WindowSize size) {
    WindowOptions o;
    o.width = size.width;
    o.height = size.height;
    o.fullscreen = options.fullscreen;
    o.gles = WantsGles(options);
    o.antialiasing = ReadAntialiasing(options);
    return o;
}

}  // namespace velvane
