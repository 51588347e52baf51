#pragma once
// Where a steering may have to choose a lane. The ball meets the same things in every row of a
// stretch in which nothing changes, so lane choices matter only at the rows where the floor,
// the obstacles, the track objects or the tile groups differ from the row before, and where an
// airborne motion started on a pad comes down.
#include <set>
#include <utility>
#include <vector>

#include "level/TrackFacts.h"

namespace velvane {

/// The decision rows between the start and the finish, in order, each once: rows the ball has
/// not yet entered when the run starts and that it must still cross to win.
std::vector<int> DecisionRows(const TrackFacts& facts);

/// Cells (row, track column) where runs of a search died: what the loaded maps do not show
/// (laser beams, turrets, groups that moved or fell away), learnt from the runs.
using DeathCells = std::set<std::pair<int, int>>;

/// Whether lane `lane` carries the ball on the ground in `row`, by the loaded maps and the
/// deaths seen there. Falling groups do not count: they drop away under the ball.
bool LaneCarries(const TrackFacts& facts, int lane, int row, const DeathCells& deaths);

/// How many rows from `fromRow` on (at most `rows`) lane `lane` carries the ball: up to its
/// first hole or obstacle, rows flown over from a pad counting as carried. A guess for putting
/// the likelier lanes first; what the level does during a run is left to the runs themselves.
int LaneReach(const TrackFacts& facts, int lane, int fromRow, int rows, const DeathCells& deaths);

}  // namespace velvane
