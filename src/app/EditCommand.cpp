#include "app/EditCommand.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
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
#include "runtime/LevelLoader.h"
#include "ui/PlayerOptions.h"

namespace velvane {

using GlobalValues::MainValues;

namespace {

struct EditRun {
    std::string level = "new";
    std::string fanmade;  // a fan-made level text to take in
    std::string screenshot;
    double seconds = 0;   // scripted: this much simulated time, then the screenshot
    int width = 0, height = 0;
};

EditRun ReadEditRun(const AppOptions& o) {
    EditRun run;
    if (!o.operands.empty()) {
        run.level = o.operands[0];
        std::error_code ec;
        if (!std::filesystem::is_regular_file(run.level, ec))
            throw UsageError("no level file " + run.level + " (velvane edit without a level starts a new one)");
    }
    if (auto text = o.Value("import-fanmade")) {
        if (!o.operands.empty()) throw UsageError("--import-fanmade starts a new level: give no LEVEL with it");
        std::error_code ec;
        if (!std::filesystem::is_regular_file(*text, ec)) throw UsageError("no fan-made level text " + *text);
        run.level = "new_fanmade";
        run.fanmade = *text;
    }
    if (auto shot = o.Value("screenshot")) {
        if (shot->size() < 4 || shot->substr(shot->size() - 4) != ".png")
            throw UsageError("--screenshot needs a file name ending in .png");
        run.screenshot = *shot;
        run.seconds = 1;
    }
    if (auto s = o.Number("max-seconds")) run.seconds = *s;
    if (auto size = o.Value("screen")) {
        char rest = 0;
        if (std::sscanf(size->c_str(), "%d %d%c", &run.width, &run.height, &rest) != 2 || run.width < 320 ||
            run.height < 320 || run.width > 16384 || run.height > 16384)
            throw UsageError("--screen needs a width and a height in whole pixels from 320 to 16384, not \"" + *size + "\"");
    }
    return run;
}

bool Headless() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* v = std::getenv(name); v && *v) return false;
    return true;
}

}  // namespace

int RunEdit(const AppOptions& options) {
    EditRun run;
    try {
        if (options.headless) throw UsageError("the editor needs a window (no --headless)");
        run = ReadEditRun(options);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "velvane edit: %s\n", e.what());
        return 2;
    }
    const bool scripted = run.seconds > 0;
    WindowOptions w;
    w.title = "Velvane level editor";
    w.vsync = !scripted;
    w.offscreen = scripted && Headless();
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
    if (!audio->hasDevice()) Log::Warning("no sound: " + audioError);
    Services::Of(engine).SetAudioSystem(std::move(audio));

    Services& services = Services::Of(engine);
    services.screen.fullScreen = PlayerOptions::Fullscreen();
    RegisterScenes(engine);  // the menus, the test plays and the editor, all in this window

    engine.LoadSceneNow(2);
    const auto frame = [&] { engine.Frame(window->FrameSeconds()); };
    const auto start = std::chrono::steady_clock::now();
    bool open = window->Frame(engine, frame);  // the level loads in the first frame
    const double loadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const LevelLoader* loader = engine.FindObjectOfType<LevelLoader>();
    if (loader && !loader->failure.empty()) {
        std::fprintf(stderr, "velvane edit: cannot load %s: %s\n", run.level.c_str(), loader->failure.c_str());
        return 1;
    }
    if (run.width > 0) window->sdl().SetSize(run.width, run.height);
    window->RestartStats();
    while (open && !services.quitRequested && (!scripted || engine.time.time < run.seconds))
        open = window->Frame(engine, frame);
    if (options.stats) {
        std::printf("%s\n", window->stats().Summary(window->facts(), loadMs).dump().c_str());
        std::fflush(stdout);
    }
    if (run.screenshot.empty()) return 0;
    const std::shared_ptr<Texture> shot = window->Screenshot();
    try {
        if (!shot) throw std::runtime_error("no frame was drawn");
        WritePng(*shot, run.screenshot);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velvane edit: cannot write the screenshot %s: %s\n", run.screenshot.c_str(), e.what());
        return 1;
    }
    return 0;
}

}  // namespace velvane
