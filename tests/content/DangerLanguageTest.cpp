// One look for danger: what kills is drawn in the hazard family of materials and wears its
// glowing rim, scenery never does and stamps no collision, and whatever scenery stands up is
// drawn beside the track, outside the five lanes, whichever cell it was placed in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/Prefabs.h"
#include "content/QuietScene.h"
#include "content/SceneMaterials.h"
#include "content/Scenes.h"
#include "content/WorldCatalogue.h"
#include "core/MainValues.h"
#include "level/LevelData.h"
#include "level/LevelFile.h"
#include "level/TrackCodes.h"
#include "objects/BesideTrack.h"
#include "objects/ObjDefinitions.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"

using namespace velvane;
using GlobalValues::MainValues;

namespace {

// Sorts the catalogue's objects by what they do and then holds their look to it. Kills decodes a
// tiny level with the object in it, and its answer decides whether the object's renderers must or
// must not use the hazard materials. Decoration is picked out by prefab name; it may stamp
// nothing, and needs a BesideTrack component once a part of it rises above kFlat. Where it then
// stands is checked first as numbers from BesideTrack::StandX and last as world bounds in a loaded
// play scene, both against kTrackEdge.
constexpr float kTrackEdge = 2.5f;
constexpr float kFlat = 0.1f;  // a part whose top is no higher lies flat on the ground

// Goes by the template's name: rfind with position 0 matches only at the start. A new piece of
// scenery has to keep the "decor." prefix, or the rules for decoration pass it by.
bool IsDecoration(const EnemySet& e) {
    if (!e.instance) return false;
    const std::string& n = e.instance->name;
    return n.rfind("decor.", 0) == 0 || n == "random.lookA";
}

// The tile IDs of animated decoration (ground pieces 11 to 14).
constexpr int kDecorTiles[] = {42, 43, 44, 45};

// Inactive parts are included, so a part that is shown only later must follow the same rules.
std::vector<MeshRenderer*> Renderers(const SceneObject& root) { return root.GetComponentsInChildren<MeshRenderer>(true); }

class DangerLanguage : public ::testing::Test {
protected:
    DangerLanguage() : prefabs(engine, materials), catalogue(LoadCatalogue(prefabs)), tables(LoadCollisionTables(catalogue)) {}

    /// Whether the object of enemy ID `id` kills: it stamps a solid or random-obstacle code, or
    /// it is one of the special pieces that write their own (turret, laser block, gates).
    bool Kills(int id) {
        // These leave the decoded grid at 0, so the search below would take them for harmless.
        if (id == 64 || id == 66 || id == 67 || id == 224) return true;
        std::string text;
        for (int r = 0; r < 12; ++r) text += std::string(r ? "\n" : "") + (r == 5 ? "1,1,1:" + std::to_string(id) + ",1,1" : "0,0,0,0,0");
        const auto d = LevelData::Decode(text, tables);
        for (int layer = 0; layer < 3; ++layer)
            for (int col = 0; col < 11; ++col)
                for (int row = 0; row < 12; ++row) {
                    const int v = d.obstacles(layer, col, row);
                    if (v == kSolid || v == 253) return true;
                }
        return false;
    }
    // Wider than Kills, as any code but 0 counts: object 100 stamps 20 and is found here although
    // it is only a gem.
    bool Stamps(int id) {
        std::string text;
        for (int r = 0; r < 12; ++r) text += std::string(r ? "\n" : "") + (r == 5 ? "1,1,1:" + std::to_string(id) + ",1,1" : "0,0,0,0,0");
        const auto d = LevelData::Decode(text, tables);
        for (int layer = 0; layer < 3; ++layer)
            for (int col = 0; col < 11; ++col)
                for (int row = 0; row < 12; ++row)
                    if (d.obstacles(layer, col, row) != 0) return true;
        return false;
    }
    // The special pieces have their templates in `main`, the others at objs[id - 1], so `id` must
    // be a valid ID from 1 up. The result can be null when an entry has no template, which the
    // caller checks.
    const SceneObject* HazardTemplate(int id) {
        switch (id) {
            case 64: return catalogue.main[1].Get();
            case 66: return catalogue.main[3].Get();
            case 67: return catalogue.main[4].Get();
            case 224: return catalogue.main[5].Get();
            default: return catalogue.objs[size_t(id - 1)].instance.Get();
        }
    }

    Engine engine;
    SceneMaterials materials;
    PrefabLibrary prefabs;
    WorldCatalogue catalogue;
    CollisionTables tables;
};

TEST_F(DangerLanguage, NoDecorationStampsCollision) {
    int decorations = 0;
    for (const EnemySet& e : catalogue.objs) {
        if (!IsDecoration(e)) continue;
        ++decorations;
        EXPECT_EQ(e.collisionID, 0) << e.ID << " " << e.instance->name;
        EXPECT_FALSE(Stamps(e.ID)) << e.ID << " " << e.instance->name;
    }
    // Keeps the loop from passing because it matched nothing, for instance after prefabs were
    // renamed. The scene test below counts 24 objects too: 190 to 212 and 246.
    EXPECT_GE(decorations, 24);
}

TEST_F(DangerLanguage, EveryHazardIsDrawnInTheHazardFamilyAndWearsItsRim) {
    int hazards = 0;
    for (const EnemySet& e : catalogue.objs) {
        if (!Kills(e.ID)) continue;
        ++hazards;
        const SceneObject* t = HazardTemplate(e.ID);
        ASSERT_NE(t, nullptr) << e.ID;
        std::vector<const MeshRenderer*> plates;  // drawn in the tile's material under it
        if (auto* defs = t->GetComponent<ObjDefinitions>())
            for (const auto& r : defs->enemySe.shadow) plates.push_back(r.Get());
        int rims = 0;
        for (const MeshRenderer* r : Renderers(*t)) {
            // The renderers listed as the object's `shadow` are left out, as they take the look of
            // the ground and not of the hazard.
            if (std::find(plates.begin(), plates.end(), r) != plates.end()) continue;
            const std::string& m = r->sharedMaterial->name;
            EXPECT_TRUE(SceneMaterials::Hazard(m)) << e.ID << " " << t->name << ": " << r->gameObject().name << " is drawn in " << m;
            rims += m == "hazardGlow";
        }
        EXPECT_GT(rims, 0) << e.ID << " " << t->name << " has no glowing rim";
    }
    EXPECT_GE(hazards, 32);
}

TEST_F(DangerLanguage, NothingThatCannotKillIsDrawnInTheHazardFamily) {
    std::vector<const SceneObject*> harmless;
    for (const EnemySet& e : catalogue.objs)
        if (e.instance && !Kills(e.ID)) harmless.push_back(e.instance.Get());
    // Ground pieces start at tile ID 31, so 42 to 45 become positions 11 to 14.
    for (int id : kDecorTiles) harmless.push_back(catalogue.groundObjs[size_t(id - 31)].Get());
    for (size_t m : {0u, 2u, 6u}) harmless.push_back(catalogue.main[m].Get());  // markers and buttons
    for (const SceneObject* t : harmless)
        for (const MeshRenderer* r : Renderers(*t))
            EXPECT_FALSE(SceneMaterials::Hazard(r->sharedMaterial->name))
                << t->name << ": " << r->gameObject().name << " is drawn in " << r->sharedMaterial->name;
}

TEST_F(DangerLanguage, StandingDecorationIsMarkedToStandBesideTheTrack) {
    std::vector<const SceneObject*> decor;
    for (const EnemySet& e : catalogue.objs)
        if (IsDecoration(e)) decor.push_back(e.instance.Get());
    for (int id : kDecorTiles) decor.push_back(catalogue.groundObjs[size_t(id - 31)].Get());
    for (const SceneObject* t : decor) {
        bool stands = false;
        // One raised part is enough to make the whole piece stand; pieces that lie flat may stay
        // on the lanes.
        for (const MeshRenderer* r : Renderers(*t)) stands |= r->worldBounds().max.y > kFlat;
        if (stands) {
            EXPECT_NE(t->GetComponent<BesideTrack>(), nullptr) << t->name << " stands up";
        }
    }
}

TEST(BesideTrackPlace, EachCellOfARowHasItsOwnPlaceOutsideTheLanes) {
    for (int row : {0, 1}) {
        std::vector<float> xs;
        for (int c = 0; c < 5; ++c) {
            const float x = BesideTrack::StandX(c, row, 0.9f);
            // With 0.9 of room asked for, the place must be at least 2.5 + 0.9 = 3.4 from the
            // middle.
            EXPECT_GE(std::abs(x), kTrackEdge + 0.9f) << c;
            // Columns 0 and 1 go left, 3 and 4 go right. The middle column has no side of its own
            // and changes with the row: left in row 0, right in row 1.
            EXPECT_EQ(x < 0, c < 2 || (c == 2 && row == 0)) << "column " << c << " row " << row << " keeps its side";
            // Compared within one row only, since `xs` starts empty for each row.
            for (float other : xs) EXPECT_GE(std::abs(x - other), 1.0f) << c;
            xs.push_back(x);
        }
    }
}

// The real play scene: a level whose rows hold every decoration in every column.
class DecoratedLevel : public testutil::QuietScene {};

TEST_F(DecoratedLevel, NoStandingDecorationIsDrawnInsideTheLanes) {
    std::vector<std::string> cells;
    for (int id = 190; id <= 212; ++id) cells.push_back("1:" + std::to_string(id));
    cells.push_back("1:246");
    for (int id : kDecorTiles) cells.push_back(std::to_string(id));
    const int n = int(cells.size());
    std::string data = "1,1,1,1,1\n";
    for (int r = 0; r < n; ++r) {
        // Each row is shifted by one cell against the row before, so over the n rows each column
        // gets each of the 28 cells exactly once.
        for (int c = 0; c < 5; ++c) data += (c ? "," : "") + cells[size_t((r + c) % n)];
        data += "\n";
    }
    for (int r = 0; r < 8; ++r) data += "1,1,1,1,1\n";
    const auto level = dir / "decorated";
    // One plain row before the decorated ones and eight after them: 28 + 9 = 37.
    const int rows = n + 9;
    LevelFile::Write(level, LevelFile::Encode("VLX380-1b;Decorated;T;null;8;" + std::to_string(rows) + ";0;0;false;false;false;", ";",
                                              data, LevelFile::kNoMusic));
    MainValues::levelPath = level.string();
    engine.SetFixedStep(1.0f / 60);
    RegisterScenes(engine);
    engine.LoadSceneNow(1);
    engine.Frame();
    engine.Frame();

    const auto placed = engine.FindObjectsOfType<BesideTrack>();
    // 5 * 28 = 140 pieces. Without this count the loop below would also pass if nothing had been
    // built.
    EXPECT_EQ(int(placed.size()), 5 * n) << "every decoration cell was built, marked to stand beside the track";
    for (const BesideTrack* b : placed)
        for (const MeshRenderer* r : Renderers(b->gameObject())) {
            const Bounds w = r->worldBounds();
            if (w.max.y <= kFlat || !r->gameObject().activeInHierarchy()) continue;
            // The whole part has to lie on one side. One that reaches across the edge at 2.5
            // fails, even when its centre is outside.
            EXPECT_TRUE(w.min.x >= kTrackEdge || w.max.x <= -kTrackEdge)
                << b->gameObject().name << " at row " << b->transform().position().z << ": " << r->gameObject().name << " spans x "
                << w.min.x << " .. " << w.max.x;
        }
}

}  // namespace
