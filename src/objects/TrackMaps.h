#pragma once
// What track objects need of the scene around them, owned here so that they do not depend on
// the layers that provide it: the ball's runtime implements BallMaps (its two collision maps),
// world generation implements CellObjects (its cell-visuals grid) and TileGroup (a group of
// tiles that moves or falls together). Every look-up is checked: a map that does not exist yet
// (no ball in the scene) or a cell outside it is skipped, so objects near the track's ends and
// in scenes without a ball simply write nothing.
#include <cstdint>

#include "level/LevelData.h"
#include "level/TrackCodes.h"

namespace velvane {

class SceneObject;

/// The ball's collision maps: ground [map column = track column + 1, row] and obstacles
/// [height layer, map column = track column + 3, row].
class BallMaps {
public:
    virtual GroundMap& GroundCells() = 0;
    virtual ObstacleMap& ObstacleCells() = 0;

protected:
    ~BallMaps() = default;
};

/// The scene objects standing in the cells of the track.
class CellObjects {
public:
    /// The object in cell-visuals column (track column + 1) and row, or null.
    virtual SceneObject* ObjectAt(int visualsColumn, int row) const = 0;

protected:
    ~CellObjects() = default;
};

/// A group of tiles that moves or falls together; its root object carries it.
class TileGroup {
public:
    virtual ~TileGroup() = default;
};

namespace TrackMaps {

// The values the objects write (kFloor, kSolid, kLaserBeam, kEmpty) and the height layers are
// those of level/TrackCodes.h.

inline constexpr int kVisualsColumns = 7;  // track columns and a spare column on each side

/// The maps of the scene's ball (published as MainValues::gameEvents), or null.
BallMaps* Ball();
/// Obstacle map value at (layer, map column = track column + 3, row), if the cell exists.
void SetObstacle(BallMaps* maps, int layer, int mapColumn, int row, std::uint8_t value);
/// Ground map value at (map column = track column + 1, row), if the cell exists.
void SetGround(BallMaps* maps, int mapColumn, int row, std::uint8_t value);
/// The object standing in cell-visuals column (track column + 1) and row, or null.
SceneObject* ObjectAt(const CellObjects* cells, int visualsColumn, int row);

}  // namespace TrackMaps
}  // namespace velvane
