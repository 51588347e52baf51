#pragma once
// `velvane edit [LEVEL]`: the level editor (scene 2) in a window, on LEVEL or on a new level.
// Its test plays run in the same window (scene 1) and come back to it; its "Menu" goes on to the
// title and the menus there (whose "Quit" ends the program), as in the game.
//
// --screenshot FILE.png with --max-seconds T draws T seconds of fixed frames (1/60 s each)
// and writes the last one; --screen W H gives the window that size once the editor has started
// (it asks for landscape first, as on a phone). --stats prints the frame times of the
// run as one JSON line at its end.
#include "app/AppOptions.h"

namespace velvane {

/// Returns the exit code: 0 done, 1 no window, the level does not load or the screenshot
/// cannot be written, 2 a bad command line.
int RunEdit(const AppOptions& options);

}  // namespace velvane
