/*
 * Copies a range of rows out of the grid and picks the theme and filter records on those rows
 * through one template that serves both record types.
 */
#include "editor/RowClipboard.h"

namespace velvane {
namespace {

template <typename Record>
std::vector<Record> RecordsOn(std::span<const Record> records, int first, int last) {
    std::vector<Record> out;
    for (const Record& r : records) {
        if (r.Tile < first || r.Tile > last) continue;
        Record copy = r.Copy();
        copy.indicator = nullptr;
        // When rows 10 to 14 are copied, a record on row 12 gets Tile 2.
        copy.Tile -= first;
        out.push_back(std::move(copy));
    }
    return out;
}

}  // namespace

RowClipboard RowClipboard::Copy(const LevelMemory& grid, std::span<const ThemeCapsule> themes,
                                std::span<const FilterCapsule> filters, int first, int last) {
    RowClipboard c;
    for (int y = first; y <= last; ++y) {
        std::array<dataCapsule, 5>& row = c.rows.emplace_back();
        // Where the grid has no cell to give, the copied cell keeps its default value.
        for (int x = 0; x < 5; ++x)
            if (const dataCapsule* cell = grid.Cell(x, y)) row[size_t(x)] = *cell;
    }
    c.themes = RecordsOn(themes, first, last);
    c.filters = RecordsOn(filters, first, last);
    return c;
}

}  // namespace velvane
