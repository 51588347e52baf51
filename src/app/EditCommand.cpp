/*
 * Checks the options of the edit command and gathers them in an EditRun. ReadEditRun throws at the
 * first problem, and ReadEditCommand turns that into a message on stderr and an exit code. RunEdit
 * uses this as a check before the window front end starts, then hands over the whole argument list
 * and not the EditRun.
 */
#include "app/EditCommand.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/WindowFront.h"
#include "app/WindowSize.h"

namespace velvane {
namespace {

EditRun ReadEditRun(const AppOptions& o) {
    EditRun run;
    if (o.headless) throw UsageError("the editor needs a window (no --headless)");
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
        // The length test comes first so that size() - 4 cannot wrap around on a short name.
        if (shot->size() < 4 || shot->substr(shot->size() - 4) != ".png")
            throw UsageError("--screenshot needs a file name ending in .png");
        run.screenshot = *shot;
        // One second is the default for a screenshot run; --max-seconds, read next, replaces it.
        run.seconds = 1;
    }
    if (auto s = o.Number("max-seconds")) run.seconds = *s;
    if (auto size = o.Value("screen")) {
        char rest = 0;
        // The extra %c catches trailing text: "1280 720" converts two items and passes, "1280
        // 720x" converts three and is refused.
        if (std::sscanf(size->c_str(), "%d %d%c", &run.width, &run.height, &rest) != 2 || run.width < 320 ||
            run.height < 320 || run.width > 16384 || run.height > 16384)
            throw UsageError("--screen needs a width and a height in whole pixels from 320 to 16384, not \"" + *size + "\"");
    }
    run.stats = o.stats;
    run.antialiasing = ReadAntialiasing(o);
    return run;
}

}  // namespace

// `code` is written only on failure, so the caller sets it beforehand.
std::optional<EditRun> ReadEditCommand(const AppOptions& options, int& code) {
    try {
        return ReadEditRun(options);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "velvane edit: %s\n", e.what());
        code = 2;
    }
    return std::nullopt;
}

int RunEdit(const AppOptions& options) {
    int code = 0;
    if (!ReadEditCommand(options, code)) return code;
    return RunWindowFront(options.all);
}

}  // namespace velvane
