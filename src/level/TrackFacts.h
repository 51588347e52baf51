#pragma once
// What a steering search needs to know of a level as the game decoded it for a run: the grid,
// the two collision maps as loaded (before any object or group has written into them), where
// the run starts and ends, and the pace and jump lengths of the ball. The play runtime fills it
// in from a loaded run; the search reads it to find the rows where lane choices matter.
#include "level/LevelData.h"

namespace velvane {

/// Rows an airborne motion lasts, as the ball's settings give them.
struct JumpLengths {
    float jump = 4;
    float superJump = 11;
    float fly = 35;
    float smallJump = 2;
};

struct TrackFacts {
    LevelMemory grid;
    GroundMap ground;        // as loaded, [track column + 1, row]
    ObstacleMap obstacles;   // as loaded, [layer, track column + 3, row]
    float startZ = 0;        // the ball's z when the run starts
    float finishZ = 0;       // the ball's z at which the run is won (the level length - 1)
    float speed = 8;         // rows per simulated second
    float fps = 60;          // frames per simulated second
    JumpLengths jumps;

    /// Rows the ball moves in one frame.
    float RowsPerFrame() const { return fps > 0 ? speed / fps : 0; }
};

}  // namespace velvane
