#pragma once
// How track objects reach the ball's collision maps and the cell-visuals grid. Every look-up is
// checked: a map that does not exist yet (no ball in the scene) or a cell outside it is skipped,
// so objects near the track's ends and in scenes without a ball simply write nothing.
#include <cstdint>

namespace velvane {

class GameEvents;
class SceneObject;
class TileGenerator;

namespace TrackMaps {

// Values the objects write (what they mean to the ball belongs to its collision checks).
inline constexpr std::uint8_t kEmpty = 0;
inline constexpr std::uint8_t kFloor = 1;       // ground map
inline constexpr std::uint8_t kSolid = 5;       // obstacle map: a hit
inline constexpr std::uint8_t kLaserBeam = 6;   // obstacle map: a hit by a beam

inline constexpr int kGroundLayer = 0;
inline constexpr int kHighAirLayer = 2;

/// The ball's runtime of the scene (MainValues::gameEvents), or null.
GameEvents* Ball();
/// Obstacle map value at (layer, map column = track column + 3, row), if the cell exists.
void SetObstacle(GameEvents* ge, int layer, int mapColumn, int row, std::uint8_t value);
/// Ground map value at (map column = track column + 1, row), if the cell exists.
void SetGround(GameEvents* ge, int mapColumn, int row, std::uint8_t value);
/// The object standing in cell-visuals column (track column + 1) and row, or null.
SceneObject* ObjectAt(TileGenerator* tg, int visualsColumn, int row);

}  // namespace TrackMaps
}  // namespace velvane
