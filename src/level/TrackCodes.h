#pragma once
// The values written into the two collision maps and the random-lane map, and the columns of
// the grids around the track, named once for the level decoder, world generation, the ball
// and the track objects. What each value does to the ball belongs to its collision checks.
//
// Columns. Track columns 0..4 lie at world x = column - 2, so column 2 is the middle of the
// track. The ground map and the cell-visuals grid add one spare column on each side (their
// column = track column + 1); the obstacle map adds three (its column = track column + 3).
// Hence an obstacle column is the visuals (or ground) column + 2.
#include <cstdint>

namespace velvane {

/// Ground map values.
enum GroundValue : std::uint8_t {
    kHole = 0,
    kFloor = 1,
    kJumpPad = 2,
    kFragile = 3,
    kFallingGroup = 4,
    kFloorTile = 5,  // the floor tile's ground: carries the ball like kFloor, and does nothing else
    kSmallJumpPad = 25,
    kRandomGround = 254,
    kRandomJumpPad = 255,
};

/// Obstacle map values.
enum ObstacleValue : std::uint8_t {
    kEmpty = 0,
    kSuperJumpPad = 2,
    kCrown = 4,
    kSolid = 5,
    kLaserBeam = 6,
    kBox = 7,
    // Mover arrows: push their tile group one column left, one row ahead, one column right or
    // one row back.
    kArrowLeft = 8,
    kArrowAhead = 9,
    kArrowRight = 10,
    kArrowBack = 11,
    kButtonPlate = 12,
    kGem = 20,
    kInvisibility = 21,
    kJumpTrigger = 22,
    kCameraTilt = 26,
    kRandomObstacle = 253,
    kFlyPad = 254,
};

/// Height layers of the obstacle map.
enum HeightLayer : std::uint8_t { kGroundLayer = 0, kLowAirLayer = 1, kHighAirLayer = 2 };

/// Marks of the random-lane map (MainValues::randers) other than a jump pad's landing offset,
/// which is stored in its landing lane as it is.
enum RandomLaneMark : std::int32_t {
    kUnmarkedLane = 0,  // also a jump pad landing in its own lane
    kSolidLane = 1,     // random ground: the lane is floor
    kDeadlyLane = 5,    // random obstacle: the lane hits
};

/// The middle track column, at world x = 0.
inline constexpr int kMiddleColumn = 2;
/// Spare columns left of track column 0: in the ground map and the cell-visuals grid, and in
/// the obstacle map.
inline constexpr int kGroundMargin = 1;
inline constexpr int kObstacleMargin = 3;

// Track column to the columns of the grids, and back.
constexpr int GroundColumn(int trackColumn) { return trackColumn + kGroundMargin; }
constexpr int VisualsColumn(int trackColumn) { return trackColumn + kGroundMargin; }
constexpr int ObstacleColumn(int trackColumn) { return trackColumn + kObstacleMargin; }
constexpr int TrackColumnOfGround(int groundColumn) { return groundColumn - kGroundMargin; }
constexpr int TrackColumnOfObstacle(int obstacleColumn) { return obstacleColumn - kObstacleMargin; }

// Between grids. The cell-visuals grid shares the ground map's columns.
constexpr int ObstacleColumnOfGround(int groundColumn) { return groundColumn + kObstacleMargin - kGroundMargin; }
constexpr int ObstacleColumnOfVisuals(int visualsColumn) { return visualsColumn + kObstacleMargin - kGroundMargin; }
constexpr int VisualsColumnOfObstacle(int obstacleColumn) { return obstacleColumn - (kObstacleMargin - kGroundMargin); }

// World x and the columns, unrounded: a position in a grid's column units. Callers round
// after the shift, as rounding halves to even does not commute with an odd shift.
constexpr float WorldX(int trackColumn) { return float(trackColumn - kMiddleColumn); }
constexpr float TrackColumnOfX(float worldX) { return worldX + float(kMiddleColumn); }
constexpr float GroundColumnOfX(float worldX) { return worldX + float(kMiddleColumn + kGroundMargin); }
constexpr float ObstacleColumnOfX(float worldX) { return worldX + float(kMiddleColumn + kObstacleMargin); }

}  // namespace velvane
