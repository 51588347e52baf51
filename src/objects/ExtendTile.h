#pragma once
// An extending tile: a base three cells wide from which extra tiles slide out to cells around
// it while the ball approaches, so that the track grows in front of the player. Where they go
// is written in the tile's argument text: "/{left}/{middle}/{right}", each a "_"-list of
// "{column offset}.{row offset}" items for the tiles that start under the base's left, middle
// or right cell ("Nan": no extending at all). The ground under the base and every target cell
// is solid from the start.
#include <cstdint>
#include <string_view>
#include <vector>

#include "objects/TrackMaps.h"
#include "platform/Component.h"
#include "platform/ComponentRef.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"

namespace velvane {


/// On the extra tile's template (and on the base's own tiles): two textures that flicker once
/// the progress marker has passed `W`. Off until StartFlicker.
class ExtendTileObject : public Component {
public:
    Ref<SceneObject> txO, txI;
    float changeTimer = 0;
    bool isTrueByte = false;  // which texture shows: txI when set
    float W = 0;              // progress z after which it flickers
    Ref<SceneObject> progress;

    /// Switches the per-frame work on with its flicker point.
    void StartFlicker(float w, SceneObject* progressMarker);
    bool flickering() const { return on; }

protected:
    void Update() override;

private:
    bool on = false;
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
    /// The progress marker is this far before the base when the extra tiles start to slide.
    static constexpr float kSlideDistance = 4;
    /// ... and this far when the flickering starts (later for tiles further ahead).
    static constexpr float kFlickerDistance = 1.5f;

    Ref<SceneObject> reference;              // template of the extra tile (carries ExtendTileObject)
    std::vector<Ref<SceneObject>> initialTiles;  // the base's own tiles that flicker too
    std::vector<ExtensionTile> tiles;        // the extra tiles
    Ref<SceneObject> progress;               // the progress marker, taken at creation
    ComponentRef<BallMaps> gameEvents;              // the ball's runtime, for its ground map
    int x = 0, z = 0;                        // the base's cell

    /// Stores the cell, reads the text, creates the extra tiles tucked under the base and starts
    /// UpdateCollision and UpdateTile. "Nan" makes no extra tiles and starts only
    /// UpdateCollision, for the base's own cells. A text that cannot be read is reported and
    /// gives a base without extra tiles.
    void SetUp(std::string_view args, int x, int z);

    /// Once the ball's runtime exists: ground under the base and under every target in the map.
    Routine UpdateCollision();
    /// Slides the extra tiles out as the progress marker runs through the distance before the
    /// base, and starts the flickering. Runs for the rest of the base's life.
    Routine UpdateTile();

protected:
    void Awake() override;
};

}  // namespace velvane
