#pragma once
// The data text of a level and what it decodes into: the level grid `levelMemory` (one
// `dataCapsule` per cell) and, for a run, the ground map and the obstacle map.
//
// Data text: one line per row from row 0, lines joined by "\n"; a line holds the cells of
// columns 0..4 joined by ","; a cell is ID, ID:enemyID, ID:enemyID:Args or
// ID:enemyID:Args:enemyArgs.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/NumberFormat.h"
#include "level/CollisionSetup.h"

namespace velvane {

/// A broken level text; the message names the place (line and column, or entry).
struct LevelFormatError : FormatError {
    using FormatError::FormatError;
};

/// One cell of the grid.
struct dataCapsule {
    std::int32_t ID = 0;           // tile ID
    std::int32_t enemyID = 0;      // track object ID, 0 = none
    std::string Args = "Nan";      // argument text of the tile
    std::string enemyArgs = "Nan"; // argument text of the track object
    friend bool operator==(const dataCapsule&, const dataCapsule&) = default;
};

/// The level grid: 5 columns × Rows() rows of slots, each empty or holding a cell, indexed
/// grid[column][row]. Stored flat, row after row, so a row's five cells lie together.
class LevelMemory {
public:
    static constexpr int columns = 5;
    using Slot = std::optional<dataCapsule>;

    LevelMemory() = default;
    /// All slots empty.
    explicit LevelMemory(int rows);
    /// Every slot holding a copy of `fill` (the editor's grid of fresh cells).
    LevelMemory(int rows, const dataCapsule& fill);

    int Rows() const { return rows; }
    bool Contains(int column, int row) const { return column >= 0 && column < columns && row >= 0 && row < rows; }

    /// The cell at (column, row), or nullptr for an empty slot or a place outside the grid.
    dataCapsule* Cell(int column, int row);
    const dataCapsule* Cell(int column, int row) const;

    /// grid[column][row]: the slot itself (no range check, like a plain array).
    template <typename S>
    class ColumnRef {
    public:
        S& operator[](int row) const { return slots[static_cast<std::size_t>(row) * columns + column]; }
    private:
        friend class LevelMemory;
        ColumnRef(S* s, int c) : slots(s), column(c) {}
        S* slots;
        int column;
    };
    ColumnRef<Slot> operator[](int column) { return {slots.data(), column}; }
    ColumnRef<const Slot> operator[](int column) const { return {slots.data(), column}; }

    friend bool operator==(const LevelMemory&, const LevelMemory&) = default;

private:
    int rows = 0;
    std::vector<Slot> slots;
};

/// Ground map: bytes [7, rows] indexed [track column + 1, row]; map columns 0 and 6 are margins.
/// Its values and the column helpers of both maps are in level/TrackCodes.h.
class GroundMap {
public:
    static constexpr int columns = 7;

    GroundMap() = default;
    explicit GroundMap(int rows) : rows(rows), cells(static_cast<std::size_t>(columns) * rows) {}

    int Rows() const { return rows; }
    bool Contains(int column, int row) const { return column >= 0 && column < columns && row >= 0 && row < rows; }
    std::size_t Index(int column, int row) const { return static_cast<std::size_t>(column) * rows + row; }
    std::uint8_t& operator()(int column, int row) { return cells[Index(column, row)]; }
    std::uint8_t operator()(int column, int row) const { return cells[Index(column, row)]; }
    std::span<std::uint8_t> Bytes() { return cells; }
    std::span<const std::uint8_t> Bytes() const { return cells; }

    friend bool operator==(const GroundMap&, const GroundMap&) = default;

private:
    int rows = 0;
    std::vector<std::uint8_t> cells;
};

/// Obstacle map: bytes [3, 11, rows] indexed [height layer, track column + 3, row]; three
/// margin columns on each side. Layers: 0 ground, 1 low air, 2 high air.
class ObstacleMap {
public:
    static constexpr int layers = 3;
    static constexpr int columns = 11;

    ObstacleMap() = default;
    explicit ObstacleMap(int rows) : rows(rows), cells(static_cast<std::size_t>(layers) * columns * rows) {}

    int Rows() const { return rows; }
    bool Contains(int layer, int column, int row) const {
        return layer >= 0 && layer < layers && column >= 0 && column < columns && row >= 0 && row < rows;
    }
    std::size_t Index(int layer, int column, int row) const {
        return (static_cast<std::size_t>(layer) * columns + column) * rows + row;
    }
    std::uint8_t& operator()(int layer, int column, int row) { return cells[Index(layer, column, row)]; }
    std::uint8_t operator()(int layer, int column, int row) const { return cells[Index(layer, column, row)]; }
    std::span<std::uint8_t> Bytes() { return cells; }
    std::span<const std::uint8_t> Bytes() const { return cells; }

    friend bool operator==(const ObstacleMap&, const ObstacleMap&) = default;

private:
    int rows = 0;
    std::vector<std::uint8_t> cells;
};

namespace LevelData {

/// A data text decoded for a run.
struct Decoded {
    LevelMemory levelMemory;   // 5 × (L + 1) slots
    GroundMap ground;          // [7, L]
    ObstacleMap obstacles;     // [3, 11, L]
};

/// L: the number of lines, counting an empty piece after a final line break.
int CountLines(std::string_view text);

/// Decodes for a run: the grid and both collision maps, stamped from `tables`.
/// Throws LevelFormatError for a cell piece that is not a decimal integer (naming line and
/// column, both counted from 1) and for a line with more than five cells.
Decoded Decode(std::string_view text, const CollisionTables& tables);
/// Decodes for the editor: the grid only. Same errors as Decode.
LevelMemory DecodeForEditor(std::string_view text);
/// Reads the text as DecodeForEditor does and keeps nothing: the same errors, without building
/// the grid (a description of the level).
void Check(std::string_view text);

/// Rows 0..levelLength - 1 of `grid` as data text. An empty slot is written "0" (a hole); a
/// row without any cell is written as an empty line, which decodes back to an empty row.
/// Throws LevelFormatError for an argument text holding ",", ":" or a line break (it would
/// corrupt the text), std::out_of_range when levelLength exceeds the grid.
std::string Encode(const LevelMemory& grid, int levelLength);

}  // namespace LevelData
}  // namespace velvane
