#pragma once
// The game's start options as the command line knows them: to tell them from command words
// and level paths wherever they stand, and to describe them in --help. The game reads them
// itself (core/CommandLines.h); this table only has to recognise the same forms.
#include <string_view>
#include <vector>

namespace velvane {

struct StartOptionInfo {
    const char* name;
    const char* value;  // the value's placeholder for a volume option ("DB"); nullptr for a flag
    const char* summary;
};

const std::vector<StartOptionInfo>& StartOptionTable();

/// True for an argument the game reads as a start option: a flag whole, or a volume option's
/// name, one space and its value, all in one argument ("music-vol 3").
bool IsStartOption(std::string_view arg);

/// True for the name of a volume option standing alone, its value left out or given apart.
bool IsBareVolumeName(std::string_view arg);

}  // namespace velvane
