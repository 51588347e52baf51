#pragma once
// Levels made for the older plain-text format, taken into the editor's grid: a list of cell
// codes after the word "data", five to a row, the row farthest along the track first. Each
// code becomes this game's ground tile and object through a built-in table and the scene's ID
// map (both apply to a code that has both). The conversion is a plain function of the text, so
// what it places and what it could not take are known before the grid is touched.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace velvane {

/// One entry of the ID map: a foreign code and what it becomes.
struct TileIDSet {
    std::int32_t id = 0;      // the foreign code
    std::int32_t ground = 0;  // a ground tile ID (0: none)
    std::int32_t enemy = 0;   // an enemy or item ID (0: none)
    bool collect = false;     // `enemy` is an item
};

/// One cell to show, in import order: mode 1 ground, 2 enemy, 3 item.
struct FanmadePlacement {
    int x = 0, y = 0;
    std::int32_t id = 0;
    int mode = 1;
};

/// A code that neither the table nor the map knows, with the cells that held it.
struct FanmadeUnknown {
    std::int32_t code = 0;
    std::vector<std::pair<int, int>> cells;  // (column, row)
};

struct FanmadeConversion {
    std::vector<FanmadePlacement> placements;
    std::vector<FanmadeUnknown> unknown;  // by first appearance
    int codes = 0;                        // codes converted
    int firstRow = 0;                     // the row of the first five codes
    int outside = 0;                      // codes on rows past the grid's last row, left out
    /// Why the import stopped before the end (a code that is not a whole number), if it did.
    std::optional<std::string> stopped;
    /// Why nothing could be read at all (no "data" in the text).
    std::optional<std::string> failure;
};

class FanmadeImporter : public Component {
public:
    /// The scene's ID map, in order (authored with the editor scene).
    std::vector<TileIDSet> tileIdMap;

    /// The text as the codes are read from it: line feeds removed, then the old duplicate codes
    /// rewritten as plain text, every occurrence, in a fixed order ("181" to "0", ... "222" to "0").
    static std::string Normalise(std::string_view text);
    /// Converts a fan-made text against `map`; rows past `lastRow` are counted, not placed.
    static FanmadeConversion Convert(std::string_view text, const std::vector<TileIDSet>& map, int lastRow);
    /// What the import could not take, for the level maker (empty when it took everything).
    static std::vector<std::string> Report(const FanmadeConversion& conversion);
};

}  // namespace velvane
