/*
 * Runs the level editor in a window, for a person or as a scripted run when a number of seconds is
 * given. The level to edit is handed to the editor scene through MainValues, which must be filled
 * before the scene loads. The first frame loads the level and is timed on its own; the loop then
 * draws frames until the window closes, a quit is requested or the scripted time is up. Statistics
 * and the screenshot come last, while window and engine still exist.
 */
#include "app/window/WindowEdit.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "content/Scenes.h"
#include "core/MainValues.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Texture.h"
#include "platform/backends/glImageFile.h"
#include "platform/backends/sdlAudio.h"
#include "platform/backends/sdlGameWindow.h"
#include "platform/backends/sdlWindow.h"
#include "runtime/LevelLoader.h"
#include "ui/PlayerOptions.h"

namespace velvane {

using GlobalValues::MainValues;

namespace {

// Returns the exit code directly. A missing frame is thrown inside the try, so it is reported in
// the same way as a failed write.
int WriteScreenshot(GameWindow& window, const std::string& file) {
    const std::shared_ptr<Texture> shot = window.Screenshot();
    try {
        if (!shot) throw std::runtime_error("no frame was drawn");
        WritePng(*shot, file);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velvane edit: cannot write the screenshot %s: %s\n", file.c_str(), e.what());
        return 1;
    }
    return 0;
}

}  // namespace

int RunWindowEdit(const EditRun& run) {
    // A positive time limit makes the run scripted: no vsync, a fixed step, and offscreen drawing
    // where there is no display.
    const bool scripted = run.seconds > 0;
    WindowOptions w;
    w.title = "Velvane level editor";
    w.vsync = !scripted;
    w.offscreen = scripted && !DisplayAvailable();
    w.antialiasing = run.antialiasing;
    std::string error;
    auto window = GameWindow::Open(w, error);
    if (!window) {
        std::fprintf(stderr, "velvane edit: cannot open a window (%s)\n", error.c_str());
        return 1;
    }
    MainValues::levelPath = run.level;
    if (!run.fanmade.empty()) {
        // As the library's "Fan-made" button does: the editor takes the text in as it starts.
        MainValues::levelType = 1;
        MainValues::fanmadePath = run.fanmade;
    }
    Engine engine;  // after the window: the engine goes first
    window->Attach(engine);
    if (scripted) engine.SetFixedStep(1.0f / 60);
    std::string audioError;
    auto audio = SdlAudioSystem::Open(audioError);
    // A missing sound device is a warning and the run goes on. This has to be asked before the
    // move below, which leaves `audio` empty.
    if (!audio->hasDevice()) Log::Warning("no sound: " + audioError);
    Services::Of(engine).SetAudioSystem(std::move(audio));

    Services& services = Services::Of(engine);
    services.screen.fullScreen = PlayerOptions::Fullscreen();
    RegisterScenes(engine);  // the menus, the test plays and the editor, all in this window

    engine.LoadSceneNow(2);
    const auto frame = [&] { engine.Frame(window->FrameSeconds()); };
    // The clock starts after LoadSceneNow, so loadMs covers the first frame alone.
    const auto start = std::chrono::steady_clock::now();
    bool open = window->Frame(engine, frame);  // the level loads in the first frame
    const double loadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const LevelLoader* loader = engine.FindObjectOfType<LevelLoader>();
    // The failure is known only after the first frame has tried to load the level, so this check
    // cannot move above it.
    if (loader && !loader->failure.empty()) {
        std::fprintf(stderr, "velvane edit: cannot load %s: %s\n", run.level.c_str(), loader->failure.c_str());
        return 1;
    }
    // A width of 0 leaves the window at the size it opened with.
    if (run.width > 0) window->sdl().SetSize(run.width, run.height);
    window->RestartStats();
    // The limit counts the engine's time, not the wall clock: 2 seconds at 1/60 a step take about
    // 120 frames, however long they take to draw.
    while (open && !services.quitRequested && (!scripted || engine.time.time < run.seconds))
        open = window->Frame(engine, frame);
    if (run.stats) {
        std::printf("%s\n", window->stats().Summary(window->facts(), loadMs).dump().c_str());
        std::fflush(stdout);
    }
    return run.screenshot.empty() ? 0 : WriteScreenshot(*window, run.screenshot);
}

}  // namespace velvane
