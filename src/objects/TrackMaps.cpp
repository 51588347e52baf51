#include "objects/TrackMaps.h"

#include "core/MainValues.h"
#include "runtime/GameEvents.h"
#include "world/TileGenerator.h"

namespace velvane::TrackMaps {

GameEvents* Ball() { return GlobalValues::MainValues::gameEvents.Get(); }

void SetObstacle(GameEvents* ge, int layer, int mapColumn, int row, std::uint8_t value) {
    if (ge && ge->j.Contains(layer, mapColumn, row)) ge->j(layer, mapColumn, row) = value;
}

void SetGround(GameEvents* ge, int mapColumn, int row, std::uint8_t value) {
    if (ge && ge->i.Contains(mapColumn, row)) ge->i(mapColumn, row) = value;
}

SceneObject* ObjectAt(TileGenerator* tg, int visualsColumn, int row) {
    const Storage* slot = tg ? tg->levelVisuals.At(visualsColumn, row) : nullptr;
    return slot ? slot->Enemy.Get() : nullptr;
}

}  // namespace velvane::TrackMaps
