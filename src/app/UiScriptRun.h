#pragma once
// `velvane [--headless] [--data-dir DIR] --ui-script FILE`: the game from its title, played by a
// UI script (UiScript.h) with fixed steps of 1/60 s. Headless, the pointer goes through the
// widgets' own pointer router (platform/UiPointer.h) and the file picker takes the script's
// answers; in a window (offscreen without a display) the script's input is put on SDL's event
// queue and takes the interface's path. A window run also knows `screen W H` (the window's size
// in pixels; headless it sets the screen's).
#include "app/AppOptions.h"

namespace velvane {

/// Exit code: 0 the script finished, 2 it cannot be read, 1 no window opens, 3 a line failed
/// (one line on stderr naming it).
int RunUiScriptCommand(const AppOptions& options, const std::string& script);

}  // namespace velvane
