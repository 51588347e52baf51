/*
 * Plays one level in a window, in one of two ways that ReadWindowRun chooses from the options. A
 * person's run loads the play scene into its own engine and steps it by real frame times; a
 * scripted run wraps a HeadlessPlay, whose logic it steps once per drawn frame, and takes
 * screenshots at set times and at the end. Both attach the window to the engine before the level
 * loads, and both keep the window alive longer than the engine. Load time is measured apart from
 * the frame statistics, which are printed as one JSON line.
 */
#include "app/window/WindowPlay.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>

#include "app/window/WindowChoice.h"
#include "content/AssetPath.h"
#include "content/PlayScene.h"
#include "content/Scenes.h"
#include "core/MainValues.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/Texture.h"
#include "platform/backends/glImageFile.h"
#include "platform/backends/sdlAudio.h"
#include "platform/backends/sdlGameWindow.h"
#include "runtime/LevelLoader.h"

namespace velvane {

using GlobalValues::MainValues;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void ReportLoadFailure(const std::string& level, std::string message) {
    // Line breaks in the message, such as those of a parse error, become spaces so that the report
    // stays on one line.
    std::replace(message.begin(), message.end(), '\n', ' ');
    std::fprintf(stderr, "velvane play: cannot load %s: %s\n", level.c_str(), message.c_str());
}

/// The game's window for a run, of the settings' screen size: a scripted one draws as fast as
/// it can, offscreen when there is no display. Leaving the play scene (for the menu or the
/// editor, not in this window yet) closes it.
std::unique_ptr<GameWindow> OpenWindow(bool scripted, const PlaySettings& settings, const WindowRun& run) {
    WindowOptions o;
    o.width = settings.screenWidth;
    o.height = settings.screenHeight;
    o.fullscreen = run.fullscreen;
    o.gles = run.gles;
    o.antialiasing = run.antialiasing;
    o.vsync = !scripted;
    o.offscreen = scripted && !DisplayAvailable();
    std::string error;
    auto window = GameWindow::Open(o, error);
    if (!window)
        std::fprintf(stderr, "velvane play: cannot open a window (%s); add --headless to play without one\n",
                     error.c_str());
    return window;
}

void Attach(GameWindow& window, Engine& engine, bool stats) {
    window.Attach(engine);
    window.DrawToWindow(true);  // the screenshot of a scripted run is captured as it is drawn
    GameWindow::CollectDetails(engine, stats);
    // A scene that is already registered is kept; otherwise loading it closes the window, which
    // ends the frame loop. The handler holds a reference to the window, so the window must outlive
    // the engine.
    for (int scene : {0, 2})
        if (!engine.HasScene(scene)) engine.RegisterScene(scene, [&window](Engine&) { window.Close(); });
}

bool WriteScreenshot(const GameWindow& window, const std::string& path) {
    // The message for a null screenshot; an exception from the write replaces it.
    std::string error = "no frame was drawn";
    if (const std::shared_ptr<Texture> shot = window.Screenshot()) {
        try {
            WritePng(*shot, path);
            return true;
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    std::fprintf(stderr, "velvane play: cannot write the screenshot %s: %s\n", path.c_str(), error.c_str());
    return false;
}

void PrintStats(const nlohmann::ordered_json& stats) {
    std::printf("%s\n", stats.dump().c_str());
    // Flushed at once, so that a reader on a pipe has the line before the window and engine are
    // torn down.
    std::fflush(stdout);
}

/// A person plays: real time, the pointer, the sound device.
int RunPersonsPlay(const PlaySettings& settings, const WindowRun& run) {
    auto window = OpenWindow(false, settings, run);
    if (!window) return 1;
    // Level, start row and random seed are set before the engine exists, so that they are in place
    // when scene 1 is built.
    MainValues::levelPath = settings.level;
    MainValues::startPos = settings.startRow;
    Random::Seed(settings.seed);

    Engine engine;
    Attach(*window, engine, run.stats);
    std::string audioError;
    auto audio = SdlAudioSystem::Open(audioError);
    if (!audio->hasDevice()) Log::Warning("no sound: " + audioError);
    Services::Of(engine).SetAudioSystem(std::move(audio));
    RegisterScenes(engine);  // the play scene's "Back" goes on to the menu in the same window

    // Started before LoadSceneNow, so loadMs covers building the scene as well as the first frame,
    // in which the level loads.
    const auto start = Clock::now();
    engine.LoadSceneNow(1);
    const PlayScene parts = PlayScene::Find(engine);
    const auto frame = [&] { engine.Frame(window->FrameSeconds()); };
    bool open = window->Frame(engine, frame);  // the level loads in the first frame
    const double loadMs = Ms(Clock::now() - start);
    const LevelLoader* loader = parts.loader.Get();
    // A loader that is gone counts as a failed load too. When there is no failure text to show, a
    // general message stands in its place.
    if (!loader || !loader->loaded) {
        const bool said = loader && !loader->failure.empty();
        ReportLoadFailure(settings.level, said ? loader->failure : "the level was not loaded");
        return 1;
    }
    // Leaves the slow load frame out of the frame statistics; loadMs reports it separately.
    window->RestartStats();
    while (open && !Services::Of(engine).quitRequested) open = window->Frame(engine, frame);
    if (run.stats) PrintStats(window->stats().Summary(window->facts(), loadMs));
    return 0;
}

/// The run as a headless one plays it, drawn frame by frame.
int RunScriptedPlay(const PlaySettings& settings, const WindowRun& run) {
    auto window = OpenWindow(true, settings, run);
    if (!window) return 1;
    std::unique_ptr<HeadlessPlay> play;  // after the window: the engine goes first
    const auto start = Clock::now();
    try {
        // HeadlessPlay makes its own engine and calls back with it, which is the moment to attach
        // the window. A level that does not load arrives as PlayLoadError and ends the run with
        // code 1.
        play = std::make_unique<HeadlessPlay>(settings, [&](Engine& e) { Attach(*window, e, run.stats); });
    } catch (const PlayLoadError& e) {
        ReportLoadFailure(settings.level, e.what());
        return 1;
    }
    const double loadMs = Ms(Clock::now() - start);
    Engine& engine = play->engine();
    // The time limit holds in both modes; untilEnd adds a second way to stop. With maxSeconds 10
    // and untilEnd set, a run whose play ends at 7 seconds stops there.
    const auto more = [&] { return engine.time.time < settings.maxSeconds && !(run.untilEnd && play->Ended()); };
    // At least one frame is drawn, even when the time is up after the load frame. A frame to
    // keep is known once its logic has run, before it is drawn.
    size_t shot = 0;
    // The small tolerance absorbs rounding in the summed steps: a time of 3.9999999 still counts
    // as 4, where a plain comparison would take the picture one frame late.
    const auto timedShotDue = [&] { return shot < run.shotTimes.size() && engine.time.time >= run.shotTimes[shot] - 1e-6; };
    const auto logic = [&] {
        play->Frame();
        // Asked after the logic step, so both tests see the time of the frame about to be drawn.
        // The capture must be requested now, as the drawing follows when this function returns.
        if ((!run.screenshot.empty() && !more()) || timedShotDue()) window->CaptureThisFrame();
    };
    while (window->Frame(engine, logic)) {
        // One frame can serve several times: at 10 frames a second, 4.01 and 4.05 both fall due at
        // 4.1 and get the same picture in two files. `shot` counts from 0, the file names from 1.
        for (; timedShotDue(); ++shot)
            if (!WriteScreenshot(*window, TimedShotFile(run.screenshot, shot + 1))) return 1;
        // The same test as in `logic`, with no step between them, so the frame captured as the
        // last one is the one that ends the loop.
        if (!more()) break;
    }
    if (!run.screenshot.empty() && !WriteScreenshot(*window, run.screenshot)) return 1;
    if (run.stats) {
        nlohmann::ordered_json stats = window->stats().Summary(window->facts(), loadMs);
        // The ordered object keeps the order of insertion, so "result" follows the window's own
        // figures.
        stats["result"] = ToJson(play->Outcome());
        PrintStats(stats);
    }
    return 0;
}

/// "4,8.5,12" as seconds in ascending order.
std::vector<double> ShotTimes(const std::string& text) {
    std::vector<double> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        char* end = nullptr;
        const double t = std::strtod(item.c_str(), &end);
        // Refuses an empty item ("4,,5"), trailing characters ("4s"), negative numbers and a time
        // before the one preceding it. Writing !(t >= 0) instead of t < 0 refuses NaN as well.
        // Equal times pass.
        if (item.empty() || *end || !(t >= 0) || (!out.empty() && t < out.back()))
            throw UsageError("--screenshot-at needs seconds in ascending order, as in 4,8.5,12, not \"" + text + "\"");
        out.push_back(t);
    }
    return out;
}

bool EndsWithPng(std::string_view path) {
    // Without this, size() - 4 would wrap round for a shorter name and substr would throw.
    if (path.size() < 4) return false;
    std::string end(path.substr(path.size() - 4));
    // Case does not matter, so "Shot.PNG" passes. The unsigned char parameter is needed because
    // tolower is undefined for negative values, which bytes outside ASCII can be.
    std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return end == ".png";
}

}  // namespace

WindowRun ReadWindowRun(const AppOptions& options) {
    WindowRun run;
    if (auto shot = options.Value("screenshot")) {
        if (!EndsWithPng(*shot))
            throw UsageError("--screenshot needs a file name ending in .png, not \"" + *shot + "\"");
        run.screenshot = *shot;
    }
    if (auto times = options.Value("screenshot-at")) {
        // The timed files take their names from the screenshot file, so that option has to be read
        // first.
        if (run.screenshot.empty()) throw UsageError("--screenshot-at needs --screenshot FILE.png to name the files");
        run.shotTimes = ShotTimes(*times);
    }
    // Must be set before the next line, which reads it: giving --max-seconds clears untilEnd, and
    // that alone makes the run scripted.
    run.untilEnd = !options.Value("max-seconds");
    run.scripted = !run.screenshot.empty() || options.Value("steer") || !run.untilEnd;
    run.stats = options.stats;
    run.fullscreen = options.fullscreen;
    run.gles = WantsGles(options);
    run.antialiasing = ReadAntialiasing(options);
    return run;
}

std::string TimedShotFile(const std::string& screenshot, size_t n) {
    // Cuts four characters unseen, relying on ReadWindowRun having checked the ending: "shot.png"
    // with 2 gives "shot-2.png", and "shot.PNG" gives "shot-2.png" too.
    return screenshot.substr(0, screenshot.size() - 4) + "-" + std::to_string(n) + ".png";
}

int RunWindowPlay(const PlaySettings& settings, const WindowRun& run) {
    return run.scripted ? RunScriptedPlay(settings, run) : RunPersonsPlay(settings, run);
}

}  // namespace velvane
