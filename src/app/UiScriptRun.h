#pragma once
// `velvane [--headless] [--data-dir DIR] --ui-script FILE`: the game from its title, played by a
// UI script (UiScript.h) with fixed steps of 1/60 s. Headless, the pointer goes through the
// widgets' own pointer router (platform/UiPointer.h) and the file picker takes the script's
// answers; in a window (offscreen without a display) the script's input is put on SDL's event
// queue and takes the interface's path (app/window/UiScriptWindow.h, in the window front end).
// A window run also knows `screen W H` (the window's size in pixels; headless it sets the
// screen's).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/AppOptions.h"
#include "app/UiScript.h"

namespace velvane {

/// Exit code: 0 the script finished, 2 it cannot be read, 1 no window opens, 3 a line failed
/// (one line on stderr naming it).
int RunUiScriptCommand(const AppOptions& options, const std::string& script);

/// A script's time step: 1/60 s.
inline constexpr float kUiScriptFps = 60;

/// The script's text; nothing when it cannot be read, which is said on stderr (exit code 2).
std::optional<std::string> ReadUiScript(const std::string& script);

/// Plays the script from the title (scene 0, registered here) on `driver`'s engine, `screen W H`
/// resizing through `resize`; the exit code, a failed line said on stderr.
int PlayUiScriptFromTitle(UiScriptDriver& driver, const std::function<void(int, int)>& resize, std::string_view text,
                          const std::string& script);

}  // namespace velvane
