/*
 * Writes the lane marks of the random pieces and holds the tables behind their shapes. The caller
 * draws t, n or r and passes that same value here, so the marks agree with the piece shown. The
 * Mark functions write through Set, which drops cells off the map, so they need no bounds checks
 * of their own.
 */
#include "world/RandomLanes.h"

#include <algorithm>

namespace velvane::RandomLanes {
namespace {

using GlobalValues::kColumns;
using GlobalValues::kMaxRows;

// Bit c = column c, i.e. the columns as laid out for a piece in the middle column.
constexpr std::uint8_t Cols(std::initializer_list<int> cs) {
    std::uint8_t m = 0;
    // Cols({0, 2, 4}) gives 1 + 4 + 16 = 21.
    for (int c : cs) m |= static_cast<std::uint8_t>(1 << c);
    return m;
}

constexpr std::uint8_t kPatterns[5][5] = {
    {Cols({0, 2, 4}), Cols({1, 3}), Cols({1, 3}), Cols({1, 3}), Cols({0, 2, 4})},
    {Cols({1, 3}), Cols({1, 3}), Cols({0, 1, 2, 3, 4}), Cols({0, 2, 4}), Cols({2})},
    {Cols({0, 4}), Cols({1, 3}), Cols({0, 4}), Cols({1, 3}), Cols({2})},
    {Cols({2}), Cols({1, 2, 3}), Cols({0, 1, 2, 3, 4}), Cols({0, 2, 4}), Cols({0, 4})},
    {Cols({0, 4}), Cols({0, 1, 3, 4}), Cols({1, 2, 3}), Cols({2}), Cols({2})},
};

bool OnMap(int column, int row) { return column >= 0 && column < kColumns && row >= 0 && row < kMaxRows; }

void Set(Map& map, int column, int row, std::int32_t value) {
    if (OnMap(column, row)) map[column][row] = value;
}

}  // namespace

std::uint8_t GroundPatternRow(int n, int rowOffset) {
    // An unknown pattern or row gives an empty mask, so MarkRandomGround marks nothing for it.
    if (n < 1 || n > 5 || rowOffset < 0 || rowOffset > 4) return 0;
    return kPatterns[n - 1][rowOffset];
}

std::pair<int, int> JumpRange(int x) { return {std::max(-2, -x), std::min(2, kColumns - 1 - x)}; }

std::array<int, 2> ObstacleLanes(int r) {
    switch (r) {
        case 1:
        case 3: return {-1, 1};
        case 2:
        case 5: return {0, -1};
        default: return {0, 1};
    }
}

void Clear(Map& map) {
    for (auto& lane : map) lane.fill(kUnmarkedLane);
}

void MarkJumpPad(Map& map, int x, int z, int t) { Set(map, x + t, z, t); }

void MarkRandomGround(Map& map, int x, int z, int n) {
    // The patterns are laid out for middle column 2, so x = 0 shifts by -2: bits 0 and 1 fall off
    // the map and bits 2 to 4 land in columns 0 to 2.
    const int shift = x - kMiddleColumn;
    for (int row = 0; row < 5; ++row) {
        const std::uint8_t solid = GroundPatternRow(n, row);
        for (int c = 0; c < 5; ++c)
            if (solid & (1 << c)) Set(map, c + shift, z + row, kSolidLane);
    }
}

void MarkRandomObstacle(Map& map, int x, int z, int r) {
    for (int lane : ObstacleLanes(r)) Set(map, x + lane, z, kDeadlyLane);
}

}  // namespace velvane::RandomLanes
