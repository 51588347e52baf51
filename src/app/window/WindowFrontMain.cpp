// The window front end's side of WindowFront.h: the windowed modes, chosen from the arguments as
// the program chose to hand them over.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/EditCommand.h"
#include "app/PlayCommand.h"
#include "app/WindowFront.h"
#include "app/window/UiScriptWindow.h"
#include "app/window/WindowEdit.h"
#include "app/window/WindowGame.h"
#include "app/window/WindowPlay.h"

namespace velvane {
namespace {

/// `velvane play LEVEL` in a window.
int RunWindowPlayCommand(const AppOptions& options) {
    int code = 0;
    const std::optional<PlaySettings> settings = ReadPlayCommand(options, code);
    if (!settings) return code;
    WindowRun run;
    try {
        run = ReadWindowRun(options);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "velvane play: %s\n", e.what());
        return 2;
    }
    return RunWindowPlay(*settings, run);
}

/// `velvane edit` in its window.
int RunWindowEditCommand(const AppOptions& options) {
    int code = 0;
    const std::optional<EditRun> run = ReadEditCommand(options, code);
    return run ? RunWindowEdit(*run) : code;
}

int RunWindowed(const AppOptions& options) {
    if (options.command == "play") return RunWindowPlayCommand(options);
    if (options.command == "edit") return RunWindowEditCommand(options);
    if (auto script = options.Value("ui-script")) return RunWindowUiScript(options, *script);
    return RunWindowGame(options);
}

}  // namespace
}  // namespace velvane

extern "C" int velvane_window_main(const VelvaneWindowCall* call) {
    using namespace velvane;
    if (!call || call->version != VELVANE_WINDOW_FRONT_VERSION) {
        std::fprintf(stderr, "velvane: the window front end comes from another build of velvane; reinstall it\n");
        return 1;
    }
    try {
        return RunWindowed(ParseAppOptions(std::vector<std::string>(call->argv, call->argv + call->argc)));
    } catch (const UsageError& e) {
        std::fprintf(stderr, "velvane: %s\n", e.what());  // the program checked the arguments before
        return 2;
    }
}
