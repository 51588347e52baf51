#include "app/App.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/ChildVerifier.h"
#include "app/EditCommand.h"
#include "app/LevelTools.h"
#include "app/PlayCommand.h"
#include "app/UiScriptRun.h"
#include "app/VerifyCommand.h"
#include "app/WindowFront.h"
#include "app/WindowSize.h"
#include "core/MainValues.h"
#include "platform/CommandLine.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Temporaries.h"
#include "ui/LevelVerifier.h"

namespace velvane {
namespace {

/// The game without a command: the title in a window (the window front end), or played by a
/// UI script.
int RunGame(const AppOptions& options) {
    if (auto script = options.Value("ui-script")) return RunUiScriptCommand(options, *script);
    if (options.headless) {
        std::fprintf(stderr,
                     "velvane: --headless needs a command or a UI script, for example: velvane play LEVEL --headless\n");
        return 2;
    }
    try {
        ReadWindowSize(options);  // a bad --window or --aa is said before the window front end loads
        ReadAntialiasing(options);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "velvane: %s\n", e.what());
        return 2;
    }
    return RunWindowFront(options.all);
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
    Host::PrepareProcess();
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
    const bool levelTool = options.command == "unpack" || options.command == "pack" || options.command == "info";
    if (auto dir = options.Value("data-dir")) Files::SetDataFolder(*dir);

    if (!levelTool) RemoveLeftoversOfKilledWrites();  // the level tools only read the data folder
    // The editor and the library verify levels with this program, in a process of its own.
    LevelVerifiers::SetMaker([program = ChildVerifier::OwnProgram(argv[0])] {
        return std::make_unique<ChildVerifier>(program, Files::DataFolder().string());
    });

    if (options.command.empty()) return RunGame(options);
    if (options.command == "play") return RunPlay(options);
    if (options.command == "edit") return RunEdit(options);
    if (options.command == "unpack") return RunUnpack(options.operands);
    if (options.command == "pack") return RunPack(options.operands);
    if (options.command == "info") return RunInfo(options.operands);
    if (options.command == "verify") return RunVerify(options);
    return NotInThisBuild(options);
}

}  // namespace velvane
