/*
 * Lists the start options once, and both checks below walk that list, so a new entry is recognised
 * without further code. A null `value` marks a flag, which must match whole; any other option
 * needs a value after one space.
 */
#include "app/StartOptionTable.h"

namespace velvane {

const std::vector<StartOptionInfo>& StartOptionTable() {
    static const std::vector<StartOptionInfo> table = {
        {"no-hud", nullptr,
         "hide the in-game display: the running percentage, the result panel\n"
         "with its buttons, and the frames counter"},
        {"no-debug", nullptr, "clear the game's debugging flag (nothing reads it yet)"},
        {"invencible", nullptr,
         "hits and falls do not end the run; a level sets its own invincibility\n"
         "when it loads, which replaces this"},
        {"show-fps", nullptr, "show the frames-per-second counter (part of the in-game display)"},
        {"general-vol", "DB", "volume of the sound effects in decibels (0 as made, -80 silent,\nat most 20)"},
        {"music-vol", "DB", "volume of the music, the same way"},
    };
    return table;
}

bool IsStartOption(std::string_view arg) {
    const size_t space = arg.find(' ');
    // The game splits a volume option at every space and wants exactly two pieces.
    const bool oneSpace = space != std::string_view::npos && arg.find(' ', space + 1) == std::string_view::npos;
    // "music-vol 3" matches; "music-vol" has no space and "music-vol 3 4" has two, so neither
    // does. The value itself isn't checked here, and a flag with anything after its name fails.
    for (const StartOptionInfo& option : StartOptionTable()) {
        if (!option.value && arg == option.name) return true;
        if (option.value && oneSpace && arg.substr(0, space) == option.name) return true;
    }
    return false;
}

bool IsBareVolumeName(std::string_view arg) {
    // Flags are passed over, so "no-hud" gives false here.
    for (const StartOptionInfo& option : StartOptionTable())
        if (option.value && arg == option.name) return true;
    return false;
}

}  // namespace velvane
