#pragma once
// The families of built-in prefabs, each registered by its own file.
#include "content/Prefabs.h"

namespace velvane {

/// Ground tiles: the fifteen variants of each surface, row-group looks, the moving tile,
/// fragile and floor tiles, the jump-pad base and the connected-group root.
void RegisterTilePrefabs(PrefabRegistry& r);
/// Special ground pieces: roads, the extending tile, animated ground and decoration, the small
/// jump pad and the random ground.
void RegisterGroundPiecePrefabs(PrefabRegistry& r);
/// Blocks, spikes, walls and bars.
void RegisterObstaclePrefabs(PrefabRegistry& r);
/// Gems, crown, box, pads, the jump trigger, the invisibility item and the tilt piece.
void RegisterPickupPrefabs(PrefabRegistry& r);
/// The seven special objects (marker, turret, buttons, laser block, gates), arrows and end pieces.
void RegisterSpecialPrefabs(PrefabRegistry& r);
/// Decoration without collision and the random looks.
void RegisterDecorPrefabs(PrefabRegistry& r);
/// Decoration that moves: with the music, the ball's approach, time or where it stands.
void RegisterMovingDecorPrefabs(PrefabRegistry& r);

}  // namespace velvane
