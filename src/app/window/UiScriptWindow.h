#pragma once
// A UI script played in the game's window (UiScriptRun.h): offscreen when there is no display;
// the script's pointer and keys are put on SDL's event queue, so they take the path a person's
// take (the interface first, then the game), and `screenshot` writes the last frame drawn.
#include <string>

#include "app/AppOptions.h"

namespace velvane {

/// `velvane --ui-script FILE` with a window; the exit codes of RunUiScriptCommand.
int RunWindowUiScript(const AppOptions& options, const std::string& script);

}  // namespace velvane
