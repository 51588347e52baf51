#pragma once
// Rows copied out of the editor's grid: their cells with both argument texts, and the theme
// and filter changes placed on them, with rows counted from the first copied row.
#include <array>
#include <span>
#include <vector>

#include "level/FilterCapsule.h"
#include "level/LevelData.h"
#include "level/ThemeCapsule.h"

namespace velvane {

struct RowClipboard {
    std::vector<std::array<dataCapsule, 5>> rows;
    std::vector<ThemeCapsule> themes;    // Tile: the row within the copy
    std::vector<FilterCapsule> filters;  // likewise

    bool Empty() const { return rows.empty(); }
    int Count() const { return int(rows.size()); }

    /// Rows first..last of `grid` (first <= last, both inside it) with the records on them;
    /// the records lose their markers.
    static RowClipboard Copy(const LevelMemory& grid, std::span<const ThemeCapsule> themes,
                             std::span<const FilterCapsule> filters, int first, int last);
};

}  // namespace velvane
