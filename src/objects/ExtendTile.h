#pragma once
// An extending tile: a base three cells wide from which extra tiles slide out to cells around
// it while the ball approaches. Where they go is written in the tile's argument text:
// "/{left}/{middle}/{right}", each a "_"-list of "{column offset}.{row offset}" items for the
// tiles that start under the base's left, middle or right cell ("Nan": no extra tiles).
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace velvane {

class GameEvents;

/// On the extra tile's template: its two textures, which flicker once the ball has passed `W`.
class ExtendTileObject : public Component {
public:
    Ref<SceneObject> txO, txI;
    float changeTimer = 0;
    bool isTrueByte = false;  // which texture shows
    float W = 0;              // progress z after which it flickers
    Ref<SceneObject> progress;
};

struct ExtensionTile {
    std::int32_t offSetX = 0;  // target column offset from the base's cell
    std::int32_t offSetZ = 0;  // target row offset from the base's cell
    std::uint8_t slot = 0;     // starts under the base's left (0), middle (1) or right (2) cell
    Ref<SceneObject> tile;
    Ref<ExtendTileObject> tileFunc;
};

class ExtendTile : public Component {
public:
    Ref<SceneObject> reference;              // template of the extra tile (carries ExtendTileObject)
    std::vector<Ref<SceneObject>> initialTiles;  // the base's own tiles that flicker too
    std::vector<ExtensionTile> tiles;        // the extra tiles
    Ref<SceneObject> progress;
    Ref<GameEvents> gameEvents;
    int x = 0, z = 0;                        // the base's cell

    /// Stores the cell, reads the text and creates the extra tiles tucked under the base.
    /// Items that are not two whole numbers are skipped (and logged); missing parts list no tiles.
    void SetUp(std::string_view args, int x, int z);

    /// The items of a text in list order (slot = part number - 2); nothing for "Nan".
    static std::vector<ExtensionTile> ReadTiles(std::string_view args);
};

}  // namespace velvane
