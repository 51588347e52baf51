#pragma once
// The header text of a level: its settings as fields joined by ";", counted from 0.
//   0 format tag, 1 name ("null" = none), 2 author (in the editor: grid overlay switch),
//   3 edit password ("null" or empty = none), 4 level speed, 5 level length, 6 gems,
//   7 crowns, 8 start portal, 9 invincibility, 10 unused; an empty field after the last ";".
// Fields the program does not know are kept, so they survive a save.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velvane::LevelHeader {

/// Header of a new level.
inline constexpr std::string_view newLevel = "VLX380-1b;null;false;null;7;36;0;0;false;false;false;";
/// Header the level component holds before anything is loaded (the test level).
inline constexpr std::string_view testLevel =
    "VLX380-1b;null;<color=#00FF00>Editor Tester</color>;null;7;36;0;0;false;false;false;";

/// Field indices.
enum Field : int {
    kFormatTag = 0,
    kName = 1,
    kAuthor = 2,
    kPassword = 3,
    kSpeed = 4,
    kLength = 5,
    kGems = 6,
    kCrowns = 7,
    kStartPortal = 8,
    kInvincibility = 9,
};

/// The fields: the text split at ";", empty fields kept ("" is one empty field).
std::vector<std::string> Split(std::string_view header);
/// The fields joined by ";".
std::string Join(std::span<const std::string> fields);

/// The header text for `fields`, writing each field to the log as "Argument{index}: {value}"
/// except the password (field 3), which never reaches the log. A field holding ";" would
/// shift every later field on the next load (the password among them), so it is refused
/// with std::invalid_argument before anything is logged.
std::string SetHeader(std::span<const std::string> fields);

// Reading fields for a run or a description. Errors (LevelFormatError) name the field by its
// number and meaning, never its value: a ";" typed into an earlier field shifts the password
// into a number field.

/// The field at `index`; throws when the header has fewer fields.
const std::string& Field(std::span<const std::string> fields, int index);
/// The field read as a "." decimal number.
float ReadFloat(std::span<const std::string> fields, int index);
/// The field read as a whole number of 0 or more (a count: a long level holds more than 255 gems).
int ReadCount(std::span<const std::string> fields, int index);

/// A switch field (start portal, invincibility) is on unless it is empty or "false".
bool IsOn(std::string_view field);

/// The author field (2) names an author unless it is empty, "null", or the "true" or "false"
/// that the editor keeps there as its grid-overlay switch.
bool NamesAuthor(std::string_view field);

}  // namespace velvane::LevelHeader
