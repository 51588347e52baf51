#include "level/DecisionRows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "level/TrackCodes.h"

namespace velvane {
namespace {

// Track objects that write their codes while the level runs (turret, laser block, door gate,
// TV gate) or act on other objects (the buttons): the loaded maps do not show what they do, so
// their IDs and argument texts mark their rows.
constexpr std::array<std::int32_t, 6> kActingObjects{64, 65, 66, 67, 224, 238};

bool IsActingObject(std::int32_t id) {
    return std::find(kActingObjects.begin(), kActingObjects.end(), id) != kActingObjects.end();
}

/// Tile IDs that differ only in their look count as one.
std::int32_t TileKind(std::int32_t id) { return id == 2 || id == 4 ? 1 : id; }

/// The floor tile's floor is floor.
std::uint8_t GroundKind(std::uint8_t v) { return v == kFloorTile ? std::uint8_t(kFloor) : v; }

/// Pickups change nothing for the ball's survival.
std::uint8_t ObstacleKind(std::uint8_t v) { return v == kGem || v == kCrown || v == kBox ? std::uint8_t(kEmpty) : v; }

/// Map values; outside a map, a hole and nothing.
std::uint8_t GroundAt(const TrackFacts& f, int column, int row) {
    return f.ground.Contains(column, row) ? f.ground(column, row) : std::uint8_t(kHole);
}
std::uint8_t ObstacleAt(const TrackFacts& f, int layer, int column, int row) {
    return f.obstacles.Contains(layer, column, row) ? f.obstacles(layer, column, row) : std::uint8_t(kEmpty);
}

/// What the ball can meet in one row, as text; rows outside the grid and maps are holes.
std::string RowSignature(const TrackFacts& f, int row) {
    std::string s;
    for (int c = 0; c < LevelMemory::columns; ++c) {
        const dataCapsule* cell = f.grid.Cell(c, row);
        s += std::to_string(cell ? TileKind(cell->ID) : 0) + ",";
        if (cell && IsActingObject(cell->enemyID)) s += std::to_string(cell->enemyID) + ":" + cell->enemyArgs;
        s += ";";
    }
    for (int c = 0; c < GroundMap::columns; ++c) s += char(GroundKind(GroundAt(f, c, row)));
    for (int layer = 0; layer < ObstacleMap::layers; ++layer)
        for (int c = 0; c < ObstacleMap::columns; ++c) s += char(ObstacleKind(ObstacleAt(f, layer, c, row)));
    return s;
}

/// Rows of the airborne motion that a pad in (lane, row) starts, or 0.
float FlightFrom(const TrackFacts& f, int lane, int row) {
    const std::uint8_t ground = GroundAt(f, GroundColumn(lane), row);
    if (ground == kJumpPad || ground == kRandomJumpPad) return f.jumps.jump;
    if (ground == kSmallJumpPad) return f.jumps.smallJump;
    const std::uint8_t obstacle = ObstacleAt(f, kGroundLayer, ObstacleColumn(lane), row);
    if (obstacle == kJumpTrigger) return f.jumps.jump;
    if (obstacle == kSuperJumpPad) return f.jumps.superJump;
    if (obstacle == kFlyPad) return f.jumps.fly;
    return 0;
}

bool HasObject(const TrackFacts& f, int lane, int row, std::int32_t id) {
    const dataCapsule* cell = f.grid.Cell(lane, row);
    return cell && cell->enemyID == id;
}

}  // namespace

bool LaneCarries(const TrackFacts& f, int lane, int row, const DeathCells& deaths) {
    if (deaths.count({row, lane})) return false;
    const std::uint8_t ground = GroundAt(f, GroundColumn(lane), row);
    const bool floor = ground == kFloor || ground == kJumpPad || ground == kFragile || ground == kFloorTile ||
                       ground == kSmallJumpPad;
    if (!floor) return false;
    const std::uint8_t obstacle = ObstacleAt(f, kGroundLayer, ObstacleColumn(lane), row);
    if (obstacle == kSolid || obstacle == kLaserBeam || obstacle == kRandomObstacle) return false;
    // Turrets, laser blocks and door gates block their own cell; a gate's posts stand beside it.
    for (std::int32_t solid : {64, 66, 67})
        if (HasObject(f, lane, row, solid)) return false;
    return !HasObject(f, lane - 1, row, 67) && !HasObject(f, lane + 1, row, 67);
}

std::vector<int> DecisionRows(const TrackFacts& f) {
    std::vector<int> rows;
    const int first = std::max(1, int(std::floor(f.startZ + 0.5f)) + 1);  // the first row not yet entered
    const int last = int(std::ceil(f.finishZ + 0.5f)) - 1;                 // the last row before the finish line
    std::string before = RowSignature(f, first - 1);
    for (int r = first; r <= last; ++r) {
        std::string here = RowSignature(f, r);
        if (here != before) rows.push_back(r);
        before = std::move(here);
        for (int lane = 0; lane < LevelMemory::columns; ++lane) {
            const float flight = FlightFrom(f, lane, r);
            const int landing = r + int(std::lround(flight));
            if (flight > 0 && landing >= first && landing <= last) rows.push_back(landing);
        }
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int LaneReach(const TrackFacts& f, int lane, int fromRow, int rows, const DeathCells& deaths) {
    for (int r = fromRow; r < fromRow + rows;) {
        if (!LaneCarries(f, lane, r, deaths)) return r - fromRow;
        const float flight = FlightFrom(f, lane, r);
        r += flight >= 1 ? int(std::lround(flight)) : 1;
    }
    return rows;
}

}  // namespace velvane
