#pragma once
// `velvane play LEVEL` in a window, and `velvane` itself until the menus exist (it plays the
// demo level). The scene is drawn with the GL renderer and its interface widgets with ImGui on
// top; clicks and keys go to the widgets first and to the game when no widget takes them.
//
// A person's run: real time, the first click or touch starts the run, the pointer steers, music
// and sounds play; closing the window (or leaving the play scene) ends it.
//
// A scripted run (--screenshot, --steer or --max-seconds given) plays as a headless one does:
// the finger is down from the first frame and follows the steering file, each frame steps 1/fps
// of simulated time, the sound stays silent, so the same options draw the same frames. It ends
// after --max-seconds of simulated time, or without that when the result panel opens; the last
// frame then goes to the --screenshot file. Without a display it draws offscreen.
//
// --stats prints at the end one JSON line (FrameStats.h), with "result" (the headless result
// object) added for a scripted run.
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/PlayCommand.h"
#include "platform/Antialiasing.h"
#include "content/DemoLevel.h"

namespace velvane {

struct WindowRun {
    std::string screenshot;  // PNG of the last frame; empty: none
    std::vector<double> shotTimes;  // also the frames at these simulated seconds (ascending), FILE-N.png
    bool scripted = false;
    bool untilEnd = true;    // no --max-seconds: a scripted run ends when the result panel opens
    bool stats = false;
    bool fullscreen = false;
    bool gles = false;
    Antialiasing antialiasing = Antialiasing::Auto;
};

/// The window options of `velvane play`; throws UsageError for a screenshot file not ending
/// in ".png", or screenshot times that are no list of numbers or come without the file.
WindowRun ReadWindowRun(const AppOptions& options);

/// The file of the n-th (1-based) timed screenshot: "shot.png" gives "shot-n.png".
std::string TimedShotFile(const std::string& screenshot, size_t n);

/// Plays in a window; returns the exit code: 0 done, 1 no window, the level does not load or
/// the screenshot cannot be written.
int RunWindowPlay(const PlaySettings& settings, const WindowRun& run);

}  // namespace velvane
