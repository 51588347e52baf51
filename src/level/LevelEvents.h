#pragma once
// The events text of a level: theme changes and screen-filter changes along the track, one line
// of entries joined by ";":
//   theme entry  "1:" Tile "," ThemeID ":" type "," style { "/" type "," style }
//   filter entry "2:" Tile { ":" filter change text }
// The theme entries come first, then ";", then the filter entries; other entries are ignored.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "level/FilterCapsule.h"
#include "level/LevelData.h"
#include "level/ThemeCapsule.h"

namespace velvane::LevelEvents {

struct Decoded {
    std::vector<ThemeCapsule> themes;
    std::vector<FilterInfo> filters;
};

/// Reads the first line of the text. A theme entry with three parts takes its designs from
/// the third, with four parts from the fourth (the third is ignored), otherwise it keeps the
/// single design (0, 0). Throws LevelFormatError naming the entry (counted from 1) for a number
/// that cannot be read (ThemeID beyond 0..255 included), a theme entry with fewer than two
/// items in its second part, a design without ",", and a filter entry without a row.
Decoded Decode(std::string_view text);

/// The events text for the editor's lists. Each filter record writes the change texts of its
/// switched-on kinds in the order glitch, chromatic aberration, gray scale, hue shift, scan
/// lines, negative.
std::string Encode(std::span<const ThemeCapsule> themes, std::span<const FilterCapsule> filters);

/// The editor's record of a filter entry: Tile := pos, then each change text applied through
/// the setter of its kind; texts with another kind code are skipped. Throws LevelFormatError
/// for a change text whose numbers cannot be read or that lacks values.
FilterCapsule MakeFilterCapsule(const FilterInfo& info);
std::vector<FilterCapsule> MakeFilterCapsules(std::span<const FilterInfo> infos);

}  // namespace velvane::LevelEvents
