/*
 * Gives track objects checked access to the ball's collision maps and the cell objects, so the
 * result of Ball() can go straight to the setters even when it is null.
 */
#include "objects/TrackMaps.h"

#include "core/MainValues.h"

namespace velvane::TrackMaps {

BallMaps* Ball() {
    // The published ball is only known here by what it implements.
    return dynamic_cast<BallMaps*>(GlobalValues::MainValues::gameEvents.GetBase());
}

void SetObstacle(BallMaps* maps, int layer, int mapColumn, int row, std::uint8_t value) {
    if (!maps) return;
    // Held by reference so that the write lands in the ball's own map, not in a copy.
    ObstacleMap& j = maps->ObstacleCells();
    if (j.Contains(layer, mapColumn, row)) j(layer, mapColumn, row) = value;
}

void SetGround(BallMaps* maps, int mapColumn, int row, std::uint8_t value) {
    if (!maps) return;
    GroundMap& i = maps->GroundCells();
    if (i.Contains(mapColumn, row)) i(mapColumn, row) = value;
}

SceneObject* ObjectAt(const CellObjects* cells, int visualsColumn, int row) {
    return cells ? cells->ObjectAt(visualsColumn, row) : nullptr;
}

}  // namespace velvane::TrackMaps
