#pragma once
// The random-lane map (`MainValues.randers`, [track column][row]) as the random pieces write it:
// the random jump pad (the landing lane holds the offset back to the pad), the random ground
// (kSolidLane in the solid cells of its 5 x 5 pattern) and the random obstacle (kDeadlyLane in
// its two deadly lanes).
// Each piece writes only its own lanes, so pieces sharing rows keep each other's marks (where
// two mark one lane, the one built later wins). A run starts from an empty map: every piece
// of the run marks its lanes anew as it is built, so a redraw after a restart replaces the old
// marks instead of adding to them. Marks that would fall beside the track are dropped.
#include <array>
#include <cstdint>
#include <utility>

#include "core/MainValues.h"
#include "level/TrackCodes.h"

namespace velvane::RandomLanes {

using Map = std::array<std::array<std::int32_t, GlobalValues::kMaxRows>, GlobalValues::kColumns>;

/// Random ground pattern n (1 to 5): for rows z .. z + 4, a mask of the solid columns, bit c
/// standing for column x - 2 + c.
std::uint8_t GroundPatternRow(int n, int rowOffset);
/// The landing offsets t a jump pad in column x may draw, so that x + t stays on the track.
std::pair<int, int> JumpRange(int x);
/// The two lane offsets (from x) that obstacle look r (1 to 6) makes deadly.
std::array<int, 2> ObstacleLanes(int r);

/// A new run: no lane marked.
void Clear(Map& map);
/// Row z: t in the landing column x + t.
void MarkJumpPad(Map& map, int x, int z, int t);
/// Rows z .. z + 4, columns x - 2 .. x + 2: kSolidLane in the solid cells of pattern n.
void MarkRandomGround(Map& map, int x, int z, int n);
/// Row z, columns x - 1 .. x + 1: kDeadlyLane in the two lanes of look r.
void MarkRandomObstacle(Map& map, int x, int z, int r);

}  // namespace velvane::RandomLanes
