#pragma once
// UI scripts: a menu or editor session written down, one command a line, played on the real
// widgets with fixed time steps so that it repeats exactly. Blank lines and lines starting with
// "#" are skipped; words are bare or "quoted" (\" and \\ inside quotes).
//
//   wait S             let S seconds of game time pass
//   tap "LABEL"        press and release the pointer on the topmost visible widget whose text or
//                      name is LABEL (else the one widget whose text or name holds it)
//   type "TEXT"        text into the focused field
//   key NAME           a key: Escape, Return, Backspace, Delete, Up, Down, Left, Right, PageUp,
//                      PageDown, Home, End, Tab, Space, A..Z, chords such as Ctrl+Z
//   pointer X Y        the pointer to window pixel (X, Y), from the top left
//   press, release     the pointer's button
//   expect "TEXT"      fails unless a visible widget shows TEXT
//   await "TEXT" [S]   frames, each about a frame of real time, until a visible widget shows
//                      TEXT; fails after S seconds of real time (60): for what runs beside the
//                      game, such as the level verifier
//   pick "PATH"        answers the open file dialog with PATH; cancel: cancels it
//   screenshot F.png   the last frame (window runs)
//   quit               ends the script
#include <string>
#include <string_view>
#include <vector>

#include "platform/UiScriptCommands.h"

namespace velvane {

/// The words of a script line; throws UiScriptError for a quote left open.
std::vector<std::string> SplitScriptLine(std::string_view line);

/// The outcome of a script: exit code 0 (finished), 3 (a line could not be carried out, with
/// `error` the one line for stderr: "FILE:LINE: what went wrong").
struct UiScriptResult {
    int code = 0;
    std::string error;
};

/// Plays `text` (read from `name`) on `driver`. The built-in commands are registered while it runs.
UiScriptResult RunUiScript(UiScriptDriver& driver, std::string_view text, const std::string& name);

/// The press-taking widgets that a tap on LABEL could mean, as the runner looks for them (the
/// exact matches when there are any), for tests and messages.
std::vector<SceneObject*> TapCandidates(Engine& engine, const std::string& label);

}  // namespace velvane
