#include "app/App.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/LevelTools.h"
#include "app/PlayCommand.h"
#include "app/UiScriptRun.h"
#include "app/WindowGame.h"
#include "core/MainValues.h"
#include "platform/CommandLine.h"
#include "platform/Files.h"
#include "platform/Temporaries.h"
#include "platform/backends/sdlWindow.h"

namespace velvane {
namespace {

/// The game without a command: the title in a window, or played by a UI script.
int RunGame(const AppOptions& options) {
    if (auto script = options.Value("ui-script")) return RunUiScriptCommand(options, *script);
    if (options.headless) {
        std::fprintf(stderr,
                     "velvane: --headless needs a command or a UI script, for example: velvane play LEVEL --headless\n");
        return 2;
    }
    try {
        return RunWindowGame(options);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "velvane: %s\n", e.what());
        return 2;
    }
}

/// Temporaries that saves, settings and the music written out left when they were killed.
void RemoveLeftoversOfKilledWrites() {
    Temporaries::RemoveStale(Files::DataFolder());
    Temporaries::RemoveStale(GlobalValues::Methods::LevelsFolder());
}

int NotInThisBuild(const AppOptions& options) {
    std::fprintf(stderr, "velvane %s: this build cannot do that yet\n", options.command.c_str());
    return 2;
}

}  // namespace

int RunApp(int argc, char** argv) {
    // Beyond a file-size limit a write then fails with an error and cleans up after itself,
    // instead of the process being killed with its temporary left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine::SetArguments(args);  // the game reads its start options from the whole list
    AppOptions options;
    try {
        options = ParseAppOptions(args);
    } catch (const UnknownCommand& e) {
        std::fprintf(stderr, "velvane: %s\n", e.what());
        return 2;
    } catch (const UsageError& e) {
        std::fprintf(stderr, "velvane: %s\n(velvane --help lists the commands)\n", e.what());
        return 2;
    }
    if (options.help || options.version) {
        std::fputs((options.help ? HelpText() : VersionText()).c_str(), stdout);
        return 0;
    }
    // The level tools only read the data folder (the codec settings); SDL would create it, on
    // the desktop at the place the default rule gives as well.
    const bool levelTool = options.command == "unpack" || options.command == "pack" || options.command == "info";
    if (auto dir = options.Value("data-dir")) Files::SetDataFolder(*dir);
    else if (!std::getenv("VELVANE_DATA_DIR") && !levelTool)
        if (std::string pref = SdlPrefPath(); !pref.empty()) Files::SetDataFolder(pref);

    if (!levelTool) RemoveLeftoversOfKilledWrites();  // the level tools only read the data folder

    if (options.command.empty()) return RunGame(options);
    if (options.command == "play") return RunPlay(options);
    if (options.command == "unpack") return RunUnpack(options.operands);
    if (options.command == "pack") return RunPack(options.operands);
    if (options.command == "info") return RunInfo(options.operands);
    return NotInThisBuild(options);
}

}  // namespace velvane
