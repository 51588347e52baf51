// Catalogue ground: one template for every cell, or the variant and turn that match which of
// the eight neighbours hold the same tile ID.
#include "level/TrackCodes.h"
#include "platform/Engine.h"
#include "platform/Transform.h"
#include "world/GroundVariants.h"
#include "world/TileGenerator.h"

namespace velvane {

// Returns null and leaves the cell's slot untouched when the entry has no template, the chosen
// variant is not in its list or the template reference is empty.
SceneObject* TileGenerator::SpawnGround(int x, int z, int id, const TileSet& tile, SceneObject& parent) {
    if (tile.tile.empty()) return nullptr;
    GroundChoice choice{0, 0};
    // A single template keeps variant 0 and turn 0.
    if (tile.tile.size() > 1) {
        const int rows = DataRows();
        // Places off the track or outside the data rows count as different. For the cell (0, 5)
        // the three neighbours in column -1 cannot match, so kSameL, kSameFL and kSameBL stay
        // unset.
        auto same = [&](int c, int r) {
            if (c < 0 || c > 4 || r < 0 || r >= rows) return false;
            const dataCapsule* cell = levelMemory.Cell(c, r);
            return cell && cell->ID == id;
        };
        std::uint8_t mask = 0;
        if (same(x, z + 1)) mask |= kSameF;
        if (same(x - 1, z)) mask |= kSameL;
        if (same(x + 1, z)) mask |= kSameR;
        if (same(x, z - 1)) mask |= kSameB;
        if (same(x - 1, z + 1)) mask |= kSameFL;
        if (same(x + 1, z + 1)) mask |= kSameFR;
        if (same(x - 1, z - 1)) mask |= kSameBL;
        if (same(x + 1, z - 1)) mask |= kSameBR;
        choice = ChooseGroundVariant(mask);
    }
    if (choice.variant >= int(tile.tile.size())) return nullptr;
    SceneObject* original = tile.tile[choice.variant].Get();
    if (!original) return nullptr;
    SceneObject& piece = engine().Instantiate(*original, {WorldX(x), 0.0f, float(z)},
                                              EulerToQuat({90, 0, float(choice.turn)}), &parent);
    // The slot is looked up by visuals column, not track column. Outside the grid the piece is
    // still returned, but not recorded.
    if (Storage* slot = levelVisuals.At(VisualsColumn(x), z)) slot->Tile = &piece;
    return &piece;
}

}  // namespace velvane
