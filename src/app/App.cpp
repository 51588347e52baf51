#include "app/App.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/LevelTools.h"
#include "app/PlayCommand.h"
#include "app/VerifyCommand.h"
#include "app/WindowPlay.h"
#include "platform/CommandLine.h"
#include "platform/Files.h"
#include "platform/backends/sdlWindow.h"

namespace velvane {
namespace {

/// The game without a command. Until the menus exist it is the demo level in a window, with
/// every option `velvane play` takes.
int RunGame(const AppOptions& options) {
    if (options.headless) {
        std::fprintf(stderr, "velvane: --headless needs a command, for example: velvane play LEVEL --headless\n");
        return 2;
    }
    AppOptions play = options;
    play.command = "play";
    play.operands = {DemoLevelPath()};
    return RunPlay(play);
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
    if (auto dir = options.Value("data-dir")) Files::SetDataFolder(*dir);
    else if (!std::getenv("VELVANE_DATA_DIR"))
        if (std::string pref = SdlPrefPath(); !pref.empty()) Files::SetDataFolder(pref);

    if (options.command.empty()) return RunGame(options);
    if (options.command == "play") return RunPlay(options);
    if (options.command == "unpack") return RunUnpack(options.operands);
    if (options.command == "pack") return RunPack(options.operands);
    if (options.command == "info") return RunInfo(options.operands);
    if (options.command == "verify") return RunVerify(options);
    return NotInThisBuild(options);
}

}  // namespace velvane
