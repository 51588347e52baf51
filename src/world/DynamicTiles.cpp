// Tile groups: row groups that slide or lean together (tile IDs 5 to 8) and connected groups
// that fall or move together (9 to 17). Each group is one root object with the tiles as children.
#include <memory>

#include "level/TrackCodes.h"
#include "objects/Leaning.h"
#include "objects/Sliding.h"
#include "platform/Engine.h"
#include "platform/MeshRenderer.h"
#include "platform/Transform.h"
#include "world/ManagerDynamicGroups.h"
#include "world/TileGenerator.h"

namespace velvane {
namespace {

constexpr glm::quat kNoTurn(1, 0, 0, 0);

struct RowLook {
    int templateIndex;
    float angle;
};

// Templates 12 to 14 of catalogue entry 0 by which row neighbours belong to the group.
RowLook RowTileLook(const std::array<bool, 5>& a, int c) {
    const bool left = c > 0 && a[c - 1];
    const bool right = c < 4 && a[c + 1];
    if (left && right) return {12, 0};
    if (left) return {13, 90};
    if (right) return {13, 270};
    return {14, 0};
}

}  // namespace

void TileGenerator::GenerateDynamicTile(const std::array<bool, 5>& a, int z, std::uint8_t id) {
    if (id < 1 || id > 4 || tiles.empty()) return;
    const TileSet& entry = tiles[0];
    auto tileAt = [&](int c, float worldX, SceneObject& root) -> SceneObject* {
        const RowLook look = RowTileLook(a, c);
        if (look.templateIndex >= int(entry.tile.size()) || !entry.tile[look.templateIndex]) return nullptr;
        return &engine().Instantiate(*entry.tile[look.templateIndex], {worldX, 0.0f, float(z)},
                                     EulerToQuat({90, 0, look.angle}), &root);
    };
    auto newRoot = [&](float worldX) -> SceneObject& {
        SceneObject& root = engine().CreateObject("rowGroup", &gameObject());
        root.transform.SetPosition({worldX, 0.0f, float(z)});
        return root;
    };

    if (id == 1 || id == 2) {
        int first = -1, last = -1;
        for (int c = 0; c < 5; ++c)
            if (a[c]) {
                if (first < 0) first = c;
                last = c;
            }
        if (first < 0) return;
        SceneObject& root = newRoot(0);
        if (id == 1) {
            // Laid out from column 0 on, keeping the gaps; Sliding brings it to its place.
            for (int c = 0; c < 5; ++c)
                if (a[c]) GenerateEnemy(c, z, tileAt(c, WorldX(c - first), root), nullptr);
        } else {
            // Laid out so that the last tile stands in the last column.
            const int lastColumn = GlobalValues::kColumns - 1;
            for (int c = 4; c >= 0; --c)
                if (a[c]) GenerateEnemy(c, z, tileAt(c, WorldX(c - last + lastColumn), root), nullptr);
        }
        auto& sliding = root.AddComponent<Sliding>();
        sliding.steps = static_cast<std::uint8_t>(id == 1 ? first : 4 - last);
        sliding.r = id == 2;
        return;
    }

    // Leaning: one root per run of consecutive columns, turning about the run's pivot.
    SceneObject* root = nullptr;
    for (int c = 0; c < 5; ++c) {
        if (!a[c]) {
            root = nullptr;
            continue;
        }
        if (!root) {
            int e = c;
            while (e < 5 && a[e]) ++e;
            const int h = e >= 5 ? kMiddleColumn : (c + e) / 2;
            root = &newRoot(WorldX(h));
            root->AddComponent<Leaning>().angle = id == 3 ? 40.0f : -40.0f;
        }
        GenerateEnemy(c, z, tileAt(c, WorldX(c), *root), nullptr);
    }
}

void TileGenerator::GenerateFragileBase(int x, int z, int baseId) {
    if (!reference) return;
    SceneObject& root = engine().Instantiate(*reference, {0.0f, 0.0f, float(z)}, kNoTurn, &gameObject());
    auto& group = root.AddComponent<ManagerDynamicGroups>();
    group.tileGenerator = this;
    group.levelDecompiler = ld;
    group.activeMaterial = activeMaterial;
    checkedTile[x][z] = true;
    InstantiateMoverPieces(x, z, baseId, root, materials.size() > 1 ? materials[1] : nullptr);
}

void TileGenerator::GenerateMoverBase(int x, int z, int baseId) {
    if (!reference) return;
    SceneObject& root = engine().Instantiate(*reference, {0.0f, 0.0f, float(z)}, kNoTurn, &gameObject());
    auto& group = root.AddComponent<ManagerDynamicGroups>();
    group.tileGenerator = this;
    group.levelDecompiler = ld;
    group.groupType = baseId < 15 ? GroupType::mover : GroupType::moverAuto;
    checkedTile[x][z] = true;
    const size_t material = group.groupType == GroupType::mover ? 2 : 3;
    InstantiateMoverPieces(x, z, baseId, root, material < materials.size() ? materials[material] : nullptr);
}

void TileGenerator::InstantiateMoverPieces(int x, int z, int baseId, SceneObject& basePivot,
                                           const std::shared_ptr<Material>& mat) {
    // Depth first, right, left, ahead, behind, as a recursive fill would go; kept on an explicit
    // stack because a region can run over thousands of rows.
    static constexpr int kDx[4] = {1, -1, 0, 0};
    static constexpr int kDz[4] = {0, 0, 1, -1};
    const int rows = DataRows();
    auto visit = [&](int cx, int cz) {
        checkedTile[cx][cz] = true;
        SceneObject* piece = tiles.empty() ? nullptr : SpawnGround(cx, cz, baseId, tiles[0], basePivot);
        if (piece)
            if (auto* r = piece->GetComponent<MeshRenderer>(); r && mat) r->sharedMaterial = mat;
        GenerateEnemy(cx, cz, piece, nullptr);
        fillStack.push_back({cx, cz, 0});
    };
    fillStack.clear();
    visit(x, z);
    while (!fillStack.empty()) {
        FillFrame& f = fillStack.back();
        if (f.next >= 4) {
            fillStack.pop_back();
            continue;
        }
        const int nx = f.x + kDx[f.next], nz = f.z + kDz[f.next];
        ++f.next;
        if (nx < 0 || nx > 4 || nz < 0 || nz >= rows || checkedTile[nx][nz]) continue;
        const dataCapsule* cell = levelMemory.Cell(nx, nz);
        if (!cell || cell->ID != baseId) continue;
        visit(nx, nz);  // may reallocate fillStack: `f` is not used after this
    }
}

}  // namespace velvane
