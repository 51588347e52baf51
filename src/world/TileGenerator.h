#pragma once
// World generation: builds the scene objects of the level grid row by row, a few rows ahead of
// the progress marker, as children of the generator's object. Every piece that passes through
// enemy placement carries a DestroyObj, which removes it once the marker has passed it.
//
//   SetValues(grid, length)   once, by the level loader: end piece and the first 40 rows
//   Update -> UpdateTile()    at most one more row per frame while the marker advances
//   Restart()                 the same first rows again (random pieces drawn anew)
//
// The grid is the decoder's: L data rows and one empty row after them. Empty slots build nothing.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/MainValues.h"
#include "level/LevelData.h"
#include "level/LevelDecompiler.h"
#include "objects/TrackMaps.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "world/Catalogue.h"
#include "world/Storage.h"

namespace velvane {

class DestroyObj;
class ManagerDynamicGroups;
class Material;
class ProgressAnimation;

class TileGenerator : public Component, public CellObjects {
public:
    TileGenerator();

    /// The track object standing in cell-visuals column and row (levelVisuals), or null.
    SceneObject* ObjectAt(int visualsColumn, int row) const override;

    // Scene content.
    std::vector<Ref<SceneObject>> ends;        // end-of-level pieces
    std::vector<TileSet> tiles;                // ground tiles by tile ID
    std::vector<EnemySet> objs;                // track objects, entry n - 1 for enemy ID n
    Ref<SceneObject> reference;                // empty root of a connected group
    std::vector<Ref<SceneObject>> groundObjs;  // special ground pieces, entries 0 to 20
    std::vector<std::shared_ptr<Material>> materials;  // 1 falling, 2 mover, 3 auto-mover groups
    std::vector<Ref<SceneObject>> main;        // the seven special objects of enemy placement
    Ref<LevelDecompiler> ld;                   // handed to tile groups
    std::shared_ptr<Material> activeMaterial;  // handed to falling groups

    // State.
    Ref<SceneObject> levelProgress;  // the progress marker
    float spawnOffset = 3;           // how far ahead of the marker rows are created
    int creationStep = 29;           // the last row created so far
    int starterPos = 0;              // the row generation starts at
    /// The buttons a restarted run starts with pressed, by group (a practice run's checkpoint;
    /// none otherwise).
    std::map<int, bool> startPresses;
    /// Cells already consumed by a tile group, [track column][row].
    std::array<std::array<bool, GlobalValues::kMaxRows>, 5> checkedTile{};
    LevelMemory levelMemory;
    LevelVisuals levelVisuals;

    /// Takes the grid and starts generation: the hole under the ball's first cell filled, the
    /// end piece at levelLength, rows startPos .. startPos + 39. A run starts with no button
    /// pressed and no random lane marked.
    void SetValues(LevelMemory loadOut, int levelLength);
    /// Rebuilds the first rows from the start row: every piece of the previous run destroyed,
    /// its button presses (but `startPresses`) and random lanes forgotten.
    void Restart();
    /// One more row when the marker plus spawnOffset has passed the last row created.
    void UpdateTile();
    /// Builds one cell by its tile ID.
    void GenerateStaticTile(int x, int z);

    /// Row group (kinds 1 to 4) over the marked columns of row z.
    void GenerateDynamicTile(const std::array<bool, 5>& a, int z, std::uint8_t id);
    /// Falling group (base IDs 9 to 11) of every cell connected to (x, z).
    void GenerateFragileBase(int x, int z, int baseId);
    /// Mover group (base IDs 12 to 17) of every cell connected to (x, z).
    void GenerateMoverBase(int x, int z, int baseId);
    /// Fills the group under basePivot with the connected cells of baseId from (x, z).
    void InstantiateMoverPieces(int x, int z, int baseId, SceneObject& basePivot, const std::shared_ptr<Material>& mat);
    /// The ground piece of catalogue entry `tile` for cell (x, z), its variant and turn chosen by
    /// the neighbours holding `id`; stored as the cell's Tile. Null when the entry has no template.
    SceneObject* SpawnGround(int x, int z, int id, const TileSet& tile, SceneObject& parent);

    /// Number of data rows (L), at most the rows the cell grids hold.
    int DataRows() const {
        const int rows = levelMemory.Rows() > 0 ? levelMemory.Rows() - 1 : 0;
        return rows < GlobalValues::kMaxRows ? rows : GlobalValues::kMaxRows;
    }

protected:
    void Awake() override;
    void Update() override { UpdateTile(); }

private:
    void PlaceEnd(float z);
    void CreateFirstRows();
    void BuildRow(int z);
    void GenerateEnemy(int x, int z, SceneObject* tile, SceneObject* forcedInstance);
    /// The cell at (x, z) of the data rows, or null for an empty slot or a place outside them.
    const dataCapsule* CellAt(int x, int z) const;

    // Parts of enemy placement.
    void PlaceSpecial(int x, int z, SceneObject& tile, int mainIndex, const std::string& args, int id);
    void PlaceMarker(SceneObject& tile, int turnIndex, ManagerDynamicGroups* group);
    void PlaceFromCatalogue(int x, int z, SceneObject& tile, const EnemySet& e, DestroyObj& remover);
    void PlaceRandomLookA(int x, int z, SceneObject& tile);
    void PlaceRandomLookB(int x, int z, SceneObject& tile);

    // Parts of the static tile builder.
    /// A copy of the template at the cell, unturned or keeping the template's own rotation.
    SceneObject* PlaceAtCell(const SceneObject* original, int x, int z, bool keepTemplateRotation = false);
    SceneObject* PlaceJumpPadBase(int x, int z);
    SceneObject* MovingTileTemplate() const;
    /// Tells a progress-driven animation its row and shifts it by the catalogue entry of `id` (0: no shift).
    void FocalShift(ProgressAnimation& anim, int z, int id);
    bool StageOne(int x, int z, int id);  // false when the cell is complete after it
    void StageTwo(int x, int z, int id);
    void StageThree(int x, int z, int id);
    void BuildRowGroupIfFirst(int x, int z, int id);
    void BuildMovingTile(int x, int z, int id);
    void BuildRoad(int x, int z, bool up);
    void BuildAnimatedGround(const Ref<SceneObject>& original, int x, int z, int id);
    void BuildSlidingPad(int x, int z, int id);
    void BuildRandomJumpPad(int x, int z);
    void BuildRandomGround(int x, int z);
    void BuildExtendTile(int x, int z, std::string_view args, bool store);

    // Reused by the group fill, so a fill allocates nothing once warmed up.
    struct FillFrame {
        int x, z, next;
    };
    std::vector<FillFrame> fillStack;
};

}  // namespace velvane
