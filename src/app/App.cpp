#include "app/App.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/LevelTools.h"
#include "app/PlayCommand.h"
#include "platform/CommandLine.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/sdlAudio.h"
#include "platform/sdlWindow.h"

namespace velvane {
namespace {

int RunGame(const AppOptions& options) {
    if (options.headless) {
        std::fprintf(stderr, "velvane: --headless needs a command, for example: velvane play LEVEL --headless\n");
        return 2;
    }
    std::string error;
    auto window = SdlWindow::Open("Velvane", 1280, 720, error);
    if (!window) {
        std::fprintf(stderr,
                     "velvane: cannot open a window (%s).\n"
                     "Run it on a desktop with a display, or use: velvane play LEVEL --headless\n",
                     error.c_str());
        return 1;
    }
    Engine engine;
    window->Attach(engine);  // the GL renderer, the SDL input and the window's size
    std::string audioError;
    auto audio = SdlAudioSystem::Open(audioError);
    if (!audio->hasDevice()) Log::Warning("no sound: " + audioError);
    Services::Of(engine).SetAudioSystem(std::move(audio));
    while (window->PumpEvents()) {
        engine.Frame(window->FrameSeconds());
        window->Present();
    }
    return 0;
}

int NotInThisBuild(const AppOptions& options) {
    std::fprintf(stderr, "velvane %s: this build cannot do that yet\n", options.command.c_str());
    return 2;
}

}  // namespace

int RunApp(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine::SetArguments(args);  // the game reads its start options from the whole list
    AppOptions options;
    try {
        options = ParseAppOptions(args);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "velvane: %s\n(velvane --help lists the commands)\n", e.what());
        return 2;
    }
    if (options.help) {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }
    if (auto dir = options.Value("data-dir")) Files::SetDataFolder(*dir);
    else if (!std::getenv("VELVANE_DATA_DIR"))
        if (std::string pref = SdlPrefPath(); !pref.empty()) Files::SetDataFolder(pref);

    if (options.command.empty()) return RunGame(options);
    if (options.command == "play") return RunPlay(options);
    if (options.command == "unpack") return RunUnpack(options.operands);
    if (options.command == "pack") return RunPack(options.operands);
    if (options.command == "info") return RunInfo(options.operands);
    return NotInThisBuild(options);
}

}  // namespace velvane
