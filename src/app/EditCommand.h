#pragma once
// `velvane edit [LEVEL]`: the level editor (scene 2) in a window, on LEVEL or on a new level.
// Its test plays run in the same window (scene 1) and come back to it; its "Menu" goes on to the
// title and the menus there (whose "Quit" ends the program), as in the game.
//
// --screenshot FILE.png with --max-seconds T draws T seconds of fixed frames (1/60 s each)
// and writes the last one; --screen W H gives the window that size once the editor has started
// (it asks for landscape first, as on a phone). --stats prints the frame times of the
// run as one JSON line at its end.
//
// The command line is checked here, without a window; the editor's window is the window front
// end's (app/window/WindowEdit.h), loaded only once the command line holds.
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "platform/Antialiasing.h"

namespace velvane {

struct EditRun {
    std::string level = "new";
    std::string fanmade;  // a fan-made level text to take in
    std::string screenshot;
    double seconds = 0;   // scripted: this much simulated time, then the screenshot
    int width = 0, height = 0;
    bool stats = false;
    Antialiasing antialiasing = Antialiasing::Auto;
};

/// The editor's options as `velvane edit` checks its command line: a failure is one line on
/// stderr, and gives nothing, with `code` the exit code (2, a bad command line).
std::optional<EditRun> ReadEditCommand(const AppOptions& options, int& code);

/// Returns the exit code: 0 done, 1 no window, the level does not load or the screenshot
/// cannot be written, 2 a bad command line.
int RunEdit(const AppOptions& options);

}  // namespace velvane
