// The game's scene content: the catalogue loads whole, every fixed ID stamps its documented
// collision codes through the real level decoder, and the templates carry what generation needs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "content/AssetPath.h"
#include "content/Prefabs.h"
#include "content/SceneMaterials.h"
#include "content/SharedCurves.h"
#include "content/WorldCatalogue.h"
#include "level/LevelData.h"
#include "level/TrackCodes.h"
#include "objects/AnimatorTrigger.h"
#include "objects/AsymetricShuffle.h"
#include "objects/ButtonPlate.h"
#include "objects/DecorMotion.h"
#include "objects/DoorGate.h"
#include "objects/ExtendTile.h"
#include "objects/FragileTile.h"
#include "objects/JumpPad.h"
#include "objects/LaserBlock.h"
#include "objects/LeanControl.h"
#include "objects/Leaning.h"
#include "objects/MoverVisual.h"
#include "objects/ObjDefinitions.h"
#include "objects/PickUps.h"
#include "objects/PortalAnimation.h"
#include "objects/ProgressAnimation.h"
#include "objects/RandomDikuai.h"
#include "objects/Road.h"
#include "objects/SpeakerObj.h"
#include "objects/TvGate.h"
#include "objects/Turret.h"
#include "platform/Engine.h"
#include "platform/MeshRenderer.h"
#include "ui/SyncButton.h"
#include "world/DestroyObj.h"
#include "world/GroundVariants.h"
#include "world/RandomLanes.h"

using namespace velvane;

namespace {

// Holds the real scene content to its rules from two sides: IDs are put into a small text level
// and decoded with collision tables made from the catalogue, and templates are inspected for the
// components and references they need. The fixture builds the engine, materials, prefabs,
// catalogue and tables in a chain, each from the ones before it. Subclasses with parameters turn
// lists of IDs or of broken JSON into one test per entry. The decode tests look only at numbers in
// grids and spawn nothing, so a right stamp and a complete template are proved separately.
class Content : public ::testing::Test {
protected:
    Content() : prefabs(engine, materials), catalogue(LoadCatalogue(prefabs)), tables(LoadCollisionTables(catalogue)) {}

    /// Decodes a 12-row level of holes with `cell` at (x, 5).
    LevelData::Decoded DecodeCell(const std::string& cell, int x = 2) {
        std::string text;
        for (int r = 0; r < 12; ++r) {
            // The line break goes before each row but the first, so the text ends with the last
            // cell and not with an empty line.
            if (r) text += '\n';
            for (int c = 0; c < 5; ++c) text += std::string(c ? "," : "") + (r == 5 && c == x ? cell : "0");
        }
        return LevelData::Decode(text, tables);
    }

    // Members are constructed in the order they are declared here, whatever the initialiser list
    // says. `prefabs` uses the engine and the materials, `catalogue` uses `prefabs` and `tables`
    // uses `catalogue`, so moving one up would hand it something not yet built.
    Engine engine;
    SceneMaterials materials;
    PrefabLibrary prefabs;
    WorldCatalogue catalogue;
    CollisionTables tables;
};

TEST_F(Content, TheCatalogueHasEveryListTheGeneratorIndexes) {
    ASSERT_GE(catalogue.tiles.size(), 4u);
    EXPECT_GE(catalogue.tiles[0].tile.size(), 17u);
    EXPECT_GE(catalogue.tiles[3].tile.size(), 1u);
    // `groundObjs` and `main` are addressed by fixed positions, so their sizes must match exactly,
    // while the lists checked with GE may grow.
    EXPECT_EQ(catalogue.groundObjs.size(), 21u);
    EXPECT_EQ(catalogue.main.size(), 7u);
    EXPECT_GE(catalogue.ends.size(), 2u);
    EXPECT_GE(catalogue.materials.size(), 4u);
    EXPECT_TRUE(catalogue.reference);
    // IDs run from 1 without gaps, so the entry for an ID is objs[ID - 1]. The tests below index
    // that way without searching.
    for (size_t i = 0; i < catalogue.objs.size(); ++i) EXPECT_EQ(catalogue.objs[i].ID, int(i) + 1);
    for (const auto& t : catalogue.tiles)
        for (const auto& tpl : t.tile) EXPECT_TRUE(tpl && tpl->isTemplate());
}

struct GroundCase {
    int id;
    int value;
};

class GroundCodes : public Content, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(GroundCodes, TileIdsStampTheirGroundValue) {
    const auto d = DecodeCell(std::to_string(GetParam().id));
    // The grid is wider than the text: the level's column 2, where DecodeCell puts the cell by
    // default, is read at ground column 3, and in the obstacle grid at column 5.
    EXPECT_EQ(d.ground(3, 5), GetParam().value);
    // Tile 56 is the exception because it spreads to the cells around it.
    EXPECT_EQ(d.ground(2, 5), GetParam().id == 56 ? 254 : 0);  // neighbours stay holes
}

// Each ID may be listed once only, since it becomes part of the test's name and googletest refuses
// two parameters with the same name.
std::vector<GroundCase> AllGroundCases() {
    std::vector<GroundCase> cases{{0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 5}, {39, 2}, {40, 2}, {41, 255}, {46, 25}, {56, 254}, {42, 0}};
    for (int id : {5, 6, 7, 8, 28, 30}) cases.push_back({id, 1});
    for (int id = 12; id <= 27; ++id) cases.push_back({id, 1});
    for (int id = 31; id <= 38; ++id) cases.push_back({id, 1});
    for (int id = 51; id <= 55; ++id) cases.push_back({id, 1});
    for (int id = 9; id <= 11; ++id) cases.push_back({id, 4});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Ids, GroundCodes, ::testing::ValuesIn(AllGroundCases()),
                         [](const auto& info) { return "tile" + std::to_string(info.param.id); });

TEST_F(Content, RandomGroundCoversFiveRowsAndTheTrackItsLayoutReaches) {
    // The middle column and both edges: placed at 0 the layout reaches columns 0 to 2, at 4 it
    // reaches columns 2 to 4, and what would lie off the track is dropped.
    for (int x : {2, 0, 4}) {
        const auto d = DecodeCell("56", x);
        // One row more at either end than the five covered, so a layout that starts early or runs
        // on is noticed.
        for (int r = 4; r <= 10; ++r)
            for (int c = 0; c < 5; ++c) {
                const bool covered = r >= 5 && r <= 9 && std::abs(c - x) <= 2;
                EXPECT_EQ(d.ground(GroundColumn(c), r), covered ? 254 : 0) << x << " " << c << "," << r;
            }
    }
}

// Lists only the cells that differ from 0 in the object's own row. The column offset counts from
// the middle column, so {0, -1, 253} means layer 0, column 4.
struct ObstacleCase {
    int enemy;
    std::vector<std::tuple<int, int, int>> stamped;  // layer, column offset, value; everything else 0
};

class ObstacleCodes : public Content, public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(ObstacleCodes, ObjectsStampTheirCodes) {
    const ObstacleCase& c = GetParam();
    const auto d = DecodeCell("1:" + std::to_string(c.enemy));
    // Walks the whole grid and not just the listed cells, so a stray code elsewhere fails as well.
    for (int layer = 0; layer < 3; ++layer)
        for (int col = 0; col < 11; ++col)
            for (int row = 0; row < 12; ++row) {
                int expected = 0;
                for (auto [l, dx, v] : c.stamped)
                    if (l == layer && col == 5 + dx && row == 5) expected = v;
                // The tuples have no row offset, so the one object in the list that reaches into a
                // second row is handled here.
                if (c.enemy == 5 && row == 6 && layer == 0 && col == 5) expected = 5;  // the long block's second row
                // An assertion, so that a wrong object reports its first bad cell and not up to 3
                // * 11 * 12 = 396 of them.
                ASSERT_EQ(d.obstacles(layer, col, row), expected) << "enemy " << c.enemy << " layer " << layer << " col " << col << " row " << row;
            }
}

// An empty list says that the object must leave the whole grid at 0, as with 64 or 202. Entry 123
// puts 20 into layers 1 and 2 but nothing into layer 0.
INSTANTIATE_TEST_SUITE_P(
    Ids, ObstacleCodes,
    ::testing::Values(ObstacleCase{1, {{0, 0, 5}}}, ObstacleCase{2, {{0, 0, 5}}}, ObstacleCase{100, {{0, 0, 20}}},
                      ObstacleCase{123, {{1, 0, 20}, {2, 0, 20}}}, ObstacleCase{102, {{0, 0, 4}}}, ObstacleCase{122, {{0, 0, 7}}},
                      ObstacleCase{65, {{0, 0, 12}}}, ObstacleCase{238, {{0, 0, 12}}}, ObstacleCase{104, {{0, 0, 8}}},
                      ObstacleCase{105, {{0, 0, 9}}}, ObstacleCase{106, {{0, 0, 10}}}, ObstacleCase{107, {{0, 0, 11}}},
                      ObstacleCase{108, {{0, 0, 8}}}, ObstacleCase{109, {{0, 0, 9}}}, ObstacleCase{110, {{0, 0, 10}}},
                      ObstacleCase{111, {{0, 0, 11}}}, ObstacleCase{242, {{0, 0, 26}}},
                      ObstacleCase{247, {{0, -1, 253}, {0, 0, 253}, {0, 1, 253}}}, ObstacleCase{64, {}}, ObstacleCase{66, {}},
                      ObstacleCase{67, {}}, ObstacleCase{224, {}}, ObstacleCase{101, {{0, 0, 2}}}, ObstacleCase{103, {{0, 0, 254}}},
                      ObstacleCase{112, {{0, 0, 22}}}, ObstacleCase{113, {{0, 0, 21}}}, ObstacleCase{3, {{0, 0, 5}, {1, 0, 5}}},
                      ObstacleCase{6, {{0, -1, 5}, {0, 0, 5}, {0, 1, 5}, {1, -1, 5}, {1, 0, 5}, {1, 1, 5}}},
                      ObstacleCase{5, {{0, 0, 5}}}, ObstacleCase{35, {{2, 0, 5}}}, ObstacleCase{190, {}},
                      ObstacleCase{202, {}}, ObstacleCase{203, {}}, ObstacleCase{204, {}}, ObstacleCase{205, {}},
                      ObstacleCase{206, {}}, ObstacleCase{207, {}}, ObstacleCase{208, {}}, ObstacleCase{209, {}},
                      ObstacleCase{210, {}}, ObstacleCase{211, {}}, ObstacleCase{212, {}}, ObstacleCase{213, {{0, 0, 7}}}),
    [](const auto& info) { return "enemy" + std::to_string(info.param.enemy); });

TEST_F(Content, EveryEnemyIdOfTheFanMadeImportHasATemplate) {
    std::vector<int> ids{1, 2, 8, 15, 16, 18, 35, 36, 40, 41, 43, 45, 46, 49, 50, 51, 152, 100};
    for (int id = 104; id <= 111; ++id) ids.push_back(id);
    for (int id = 167; id <= 171; ++id) ids.push_back(id);
    for (int id = 190; id <= 201; ++id) ids.push_back(id);
    for (int id : ids) {
        // Stops the test before the next line would index past the end of the list.
        ASSERT_LE(id, int(catalogue.objs.size())) << id;
        const EnemySet& e = catalogue.objs[id - 1];
        EXPECT_FALSE(e.name.empty()) << id;
        if (id < 104 || id > 107) {  // 104..107 always use the mover marker
            EXPECT_TRUE(e.instance) << id;
        }
    }
}

TEST_F(Content, EveryMovingDecorationPieceCarriesWhatMovesIt) {
    struct Case {
        int id;
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing. Each one
        // also tests the references the component works with, since a component with an unset
        // reference would move nothing.
        bool (*carries)(SceneObject&);
    };
    const Case cases[] = {
        {202, "speaker", [](SceneObject& o) {
             auto* s = o.GetComponent<SpeakerObj>();
             return s && s->speaker && s->head && s->lightA && s->lightB && s->lightC;
         }},
        {203, "drum", [](SceneObject& o) { return o.GetComponentInChildren<SyncButton>() != nullptr; }},
        {204, "spire", [](SceneObject& o) {
             auto* p = o.GetComponent<PortalAnimation>();
             return p && !p->Rings.empty() && !p->Rings[0].Units.empty();
         }},
        {205, "rising post", [](SceneObject& o) { return o.GetComponentInChildren<Leaning>() != nullptr; }},
        {206, "cairn", [](SceneObject& o) {
             auto* l = o.GetComponent<LeanControl>();
             return l && l->objs.size() > 1;
         }},
        {207, "facing sign", [](SceneObject& o) { return o.GetComponentInChildren<LockView>() != nullptr; }},
        {208, "windmill", [](SceneObject& o) { return o.GetComponentInChildren<Rotate>() != nullptr; }},
        {209, "flag", [](SceneObject& o) { return o.GetComponentInChildren<RotationalWave>() != nullptr; }},
        {210, "hovering orb", [](SceneObject& o) { return o.GetComponentInChildren<ShakeObject>() != nullptr; }},
        {211, "bent palm", [](SceneObject& o) { return o.GetComponent<AsymetricShuffle>() != nullptr; }},
        {212, "beacon", [](SceneObject& o) {
             auto* t = o.GetComponent<AnimatorTrigger>();
             return t && t->animator && !t->events.empty();
         }},
        {213, "box of gems", [](SceneObject& o) {
             auto* r = o.GetComponent<RandomPickUpActivator>();
             return o.GetComponent<PickUpActivator>() && r && r->rend1 && r->rend2 && r->rend3 && r->part1 && r->part2 && r->part3;
         }},
    };
    for (const Case& c : cases) {
        ASSERT_LE(c.id, int(catalogue.objs.size())) << c.what;
        const EnemySet& e = catalogue.objs[size_t(c.id - 1)];
        ASSERT_TRUE(e.instance) << c.what;
        EXPECT_TRUE(c.carries(*e.instance)) << c.what;
        // Works in both directions: 213 must have a collision ID, and the other pieces in the
        // table must not.
        EXPECT_EQ(e.collisionID != 0, c.id == 213) << c.what << ": decoration has no collision";
    }
}

TEST_F(Content, EveryCatalogueObjectCarriesItsPlacementSettings) {
    for (const EnemySet& e : catalogue.objs) {
        // Entries without a template of their own are allowed and have nothing to inspect.
        if (!e.instance) continue;
        auto* defs = e.instance->GetComponent<ObjDefinitions>();
        ASSERT_NE(defs, nullptr) << e.ID;
        EXPECT_LT(defs->enemySe.deletePos, 0) << e.ID;
        // The reference is tested before it is followed. A renderer outside the template would
        // belong to some other object, and changing it would not change this one.
        for (const auto& r : defs->enemySe.shadow) EXPECT_TRUE(r && r->gameObject().IsChildOf(*e.instance)) << e.ID;
    }
}

TEST_F(Content, SpecialObjectsAndGroundPiecesCarryTheirComponents) {
    // The position in `main` decides which special object is meant, so two swapped entries fail
    // here even though both templates are complete.
    const auto& m = catalogue.main;
    EXPECT_NE(m[0]->GetComponent<MoverVisual>(), nullptr);
    // Asserted, because the next line follows the pointer; the same holds for the other ASSERT_NE
    // lines in this test.
    ASSERT_NE(m[1]->GetComponent<Turret>(), nullptr);
    EXPECT_TRUE(m[1]->GetComponent<Turret>()->laser && m[1]->GetComponent<Turret>()->turretHead);
    EXPECT_NE(m[2]->GetComponent<ButtonPlate>(), nullptr);
    ASSERT_NE(m[3]->GetComponent<LaserBlock>(), nullptr);
    EXPECT_TRUE(m[3]->GetComponent<LaserBlock>()->laserFront);
    EXPECT_NE(m[4]->GetComponent<DoorGate>(), nullptr);
    EXPECT_NE(m[5]->GetComponent<TvGate>(), nullptr);
    EXPECT_NE(m[6]->GetComponent<ButtonPlate>(), nullptr);

    const auto& g = catalogue.groundObjs;
    EXPECT_TRUE(g[0]->GetComponent<RoadUp>() && g[0]->GetComponent<RoadUp>()->anim);
    ASSERT_NE(g[1]->GetComponent<ExtendTile>(), nullptr);
    // The extending tile keeps a second object in `reference`, and it is that object, not the tile
    // itself, which must carry ExtendTileObject.
    EXPECT_NE(g[1]->GetComponent<ExtendTile>()->reference->GetComponent<ExtendTileObject>(), nullptr);
    EXPECT_TRUE(g[2]->GetComponent<RoadDown>() && g[2]->GetComponent<RoadDown>()->anim);
    // For these pieces the component alone is not enough: its `anim` must be set too. Pieces 11 to
    // 14 below are only asked for the component.
    for (int i : {3, 4, 5, 6, 7, 8, 9, 10, 16, 17, 18, 19}) {
        auto* anim = g[i]->GetComponent<AnimationGround>();
        ASSERT_NE(anim, nullptr) << i;
        EXPECT_TRUE(anim->anim) << i;
    }
    for (int i : {11, 12, 13, 14}) EXPECT_NE(g[i]->GetComponent<AnimationGround>(), nullptr) << i;
    EXPECT_NE(g[15]->GetComponent<SmallJump>(), nullptr);
    EXPECT_NE(g[20]->GetComponent<Animation>(), nullptr);
    EXPECT_NE(catalogue.tiles[3].tile[0]->GetComponent<AnimationGround>(), nullptr);
    EXPECT_NE(catalogue.tiles[3].tile[0]->GetComponent<JumpPad>(), nullptr);
    EXPECT_NE(catalogue.tiles[2].tile[0]->GetComponent<FragileTile>(), nullptr);
    // An entry in `tiles` stands one place below its ID, as in `objs`: index 2 holds ID 3.
    EXPECT_EQ(catalogue.tiles[2].ID, 3);
}

TEST_F(Content, PiecesPlacedWithoutAnObjectBringTheirOwnRemoval) {
    std::vector<const SceneObject*> pieces{catalogue.tiles[0].tile[16].Get()};
    for (int i : {1, 11, 12, 13, 14, 15, 20}) pieces.push_back(catalogue.groundObjs[i].Get());
    for (const SceneObject* p : pieces) EXPECT_NE(p->GetComponent<DestroyObj>(), nullptr) << p->name;
    // The others get theirs from enemy placement: a template one would come twice.
    for (int i : {0, 2, 3, 10, 16, 19}) EXPECT_EQ(catalogue.groundObjs[i]->GetComponent<DestroyObj>(), nullptr) << i;
}

TEST_F(Content, EachRandomGroundLookLaysItsTilesOnTheSolidCellsOfItsPattern) {
    auto* holder = catalogue.groundObjs[20]->GetComponent<RandomDikuai>();
    ASSERT_NE(holder, nullptr);
    // In order, so that looks[n - 1] belongs to pattern n of RandomLanes, whose patterns count
    // from 1.
    const Ref<SceneObject>* looks[] = {&holder->dikuai1, &holder->dikuai2, &holder->dikuai3, &holder->dikuai4, &holder->dikuai5};
    for (int n = 1; n <= 5; ++n) {
        std::set<std::pair<int, int>> tiles, solid;
        // Positions are floats, so they are rounded to whole cells before they are compared.
        for (SceneObject* t : (*looks[n - 1])->children())
            tiles.insert({int(std::lround(t->transform.localPosition.x)), int(std::lround(t->transform.localPosition.z))});
        for (int row = 0; row < 5; ++row)
            for (int c = 0; c < 5; ++c)
                if (RandomLanes::GroundPatternRow(n, row) & (1 << c)) solid.insert({c - 2, row});
        // Comparing whole sets catches a missing tile as well as one laid over a hole.
        EXPECT_EQ(tiles, solid) << "look " << n;
    }
}

TEST_F(Content, GroundVariantMeshesAreChamferedExactlyWhereTheSurfaceEnds) {
    // Undo the tile bake: the top face then lies at y = 0, and reaches the cell's edge on a side
    // only when that side continues the surface.
    const glm::quat bake = EulerToQuat({90, 0, 0});
    for (int v = 0; v < 15; ++v) {
        const SceneObject& t = *catalogue.tiles[0].tile[v];
        const Mesh& mesh = *t.GetComponent<MeshRenderer>()->mesh;
        // The order of the sides must stay the same as in `bits` below, because both arrays are
        // read with the same index. The start of -1 lies below any reach inside the cell.
        float top[4] = {-1, -1, -1, -1};  // how far the top face reaches: +z, -x, +x, -z
        for (const glm::vec3& p0 : mesh.positions) {
            const glm::vec3 p = bake * p0;
            if (std::abs(p.y) > 1e-4f) continue;
            top[0] = std::max(top[0], p.z);
            top[1] = std::max(top[1], -p.x);
            top[2] = std::max(top[2], p.x);
            top[3] = std::max(top[3], -p.z);
        }
        const std::uint8_t same = GroundVariants()[v].same;
        const std::uint8_t bits[4] = {kSameF, kSameL, kSameR, kSameB};
        for (int s = 0; s < 4; ++s) {
            // A cell reaches 0.5 from its centre. A side that continues the surface must go the
            // full way, or a gap would show between neighbours; a side where it ends must stop
            // short of 0.49 to leave room for the chamfer.
            if (same & bits[s]) EXPECT_NEAR(top[s], 0.5f, 1e-4) << "variant " << v << " side " << s;
            else EXPECT_LT(top[s], 0.49f) << "variant " << v << " side " << s;
        }
    }
}

TEST_F(Content, EveryRegisteredPrefabBuilds) {
    // The names come from the registry itself, so a newly registered prefab is covered without a
    // change here.
    for (const std::string& name : PrefabRegistry::Builtin().Names()) {
        SceneObject& t = prefabs.Get(name);
        EXPECT_TRUE(t.isTemplate()) << name;
        EXPECT_EQ(t.name, name);
    }
    EXPECT_THROW(prefabs.Get("no such prefab"), std::out_of_range);
}

struct BrokenCase {
    // Used twice: as the label of a failure and as the text that the error message must contain.
    const char* what;
    const char* patch;  // JSON merge patch applied to the real catalogue
};

class BrokenCatalogue : public Content, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenCatalogue, IsRefusedNamingTheEntry) {
    nlohmann::json j = AssetPath::ReadJson("catalogue.json");
    // A merge patch replaces an array whole and leaves the other keys alone, so {"main":
    // ["turret"]} gives a catalogue that is complete but for a `main` of one entry.
    j.merge_patch(nlohmann::json::parse(GetParam().patch));
    const nlohmann::json setups = AssetPath::ReadJson("collision_setups.json");
    try {
        // Only CatalogueError is caught. Another kind of exception leaves the test body and fails
        // it, so a broken entry has to be noticed by the reader and not by a lookup further down.
        ReadCatalogue(j, setups, prefabs);
        FAIL() << GetParam().what << " was accepted";
    } catch (const CatalogueError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().what), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenCatalogue,
    ::testing::Values(BrokenCase{"main", R"({"main": ["turret"]})"}, BrokenCase{"groundObjs[0]", R"({"groundObjs": ["nothing"]})"},
                      BrokenCase{"objs[0].collision", R"({"objs": [{"ID": 1, "collision": "nothing"}]})"},
                      BrokenCase{"comes twice", R"({"objs": [{"ID": 4, "prefab": "gem"}, {"ID": 4, "prefab": "box"}]})"},
                      BrokenCase{"objs[0].ID", R"({"objs": [{"ID": 0}]})"},
                      BrokenCase{"activeMaterial", R"({"activeMaterial": "no such material"})"},
                      BrokenCase{"tiles[0]", R"({"tiles": [{"ID": 1}]})"}));

TEST_F(Content, TheSharedCurvesLoad) {
    const auto curves = LoadCurves();
    // Asserted because the checks below index up to 6.
    ASSERT_GE(curves.size(), 7u);
    // These four run from 0 to 1. Curve 6 runs from 2 down to 1 and curve 0 ends below -1, so
    // curves loaded in the wrong order can be told apart.
    for (int i : {1, 2, 4, 5}) {
        EXPECT_FLOAT_EQ(curves[i].Evaluate(0), 0) << i;
        EXPECT_FLOAT_EQ(curves[i].Evaluate(1), 1) << i;
    }
    EXPECT_FLOAT_EQ(curves[6].Evaluate(0), 2);
    EXPECT_FLOAT_EQ(curves[6].Evaluate(1), 1);
    EXPECT_LT(curves[0].Evaluate(1), -1);
    // The key [0] has one number only and must be refused, not completed with a default.
    EXPECT_THROW(ReadCurves(nlohmann::json::parse(R"({"curves": [{"keys": [[0]]}]})")), std::invalid_argument);
}

TEST(AssetPath, TheEnvironmentNamesTheFolder) {
    const char* old = std::getenv("VELVANE_ASSETS_DIR");
    // Copied, because the text getenv points to may change or go away once setenv is called.
    const std::string saved = old ? old : "";
    setenv("VELVANE_ASSETS_DIR", "/tmp/elsewhere", 1);
    EXPECT_EQ(AssetPath::Folder(), "/tmp/elsewhere");
    // Shows that the folder is looked up again at the time of reading, and that a missing file is
    // an error and not empty JSON.
    EXPECT_THROW(AssetPath::ReadJson("catalogue.json"), std::runtime_error);
    // Put back before the last check, which needs the real folder, as do other tests in the same
    // process. A variable that was not set is removed again, not left empty.
    if (old) setenv("VELVANE_ASSETS_DIR", saved.c_str(), 1);
    else unsetenv("VELVANE_ASSETS_DIR");
    EXPECT_NO_THROW(AssetPath::ReadJson("catalogue.json"));
}

}  // namespace
