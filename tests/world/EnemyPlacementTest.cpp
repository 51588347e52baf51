// Enemy placement: the removal component on every tile, catalogue objects with their modifiers
// and shadow materials, the special objects and their set-up, markers and the random looks.
#include <gtest/gtest.h>

#include <set>

#include "WorldFixture.h"
#include "level/TrackCodes.h"
#include "objects/ButtonPlate.h"
#include "objects/DoorGate.h"
#include "objects/LaserBlock.h"
#include "objects/MoverVisual.h"
#include "objects/ObjDefinitions.h"
#include "objects/ProgressAnimation.h"
#include "objects/TvGate.h"
#include "objects/Turret.h"
#include "platform/MeshRenderer.h"
#include "world/ManagerDynamicGroups.h"
#include "world/DestroyObj.h"
#include "world/RandomLanes.h"

using namespace velvane;
using velvane::test::DataText;

namespace {

// Each test writes a small level as text, with the cells it studies in row 5, and then looks at
// what the generator made of them. BuildRow starts the level, and Cell returns the grid entry for
// a track column, which holds the tile and the object kept for it. Markers that the grid does not
// keep are looked up by On among the tile's children. Changes to catalogue entries, templates or
// the default distance come before BuildRow, so that placement sees them. The removal tests then
// move progress and run frames, while the random ones restart the generator and read the cell
// again.
constexpr int kRow = 5;

class EnemyPlacement : public velvane::test::WorldFixture {
protected:
    /// A level of holes with `row` as row 5 (and `more` rows after it).
    void BuildRow(const std::string& row, std::initializer_list<std::string> more = {}) {
        // Five rows of holes come first, so `row` gets index 5, the value of kRow, and the rows in
        // `more` start at kRow + 1.
        std::string text = DataText({"0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", row});
        for (const std::string& r : more) text += "\n" + DataText({r});
        for (int i = 0; i < 20; ++i) text += "\n" + DataText({"0 0 0 0 0"});
        Start(text);
    }
    Storage& Cell(int x, int z = kRow) { return generator->levelVisuals(VisualsColumn(x), z); }
    /// The objects standing on a tile (its children that are not part of the tile's own template).
    static std::vector<SceneObject*> On(const SceneObject& tile, std::string_view name) {
        std::vector<SceneObject*> out;
        for (SceneObject* c : tile.children())
            if (c->name == name) out.push_back(c);
        return out;
    }
    // A quaternion and its negative stand for the same rotation, hence the absolute value; 0.9999
    // lets turns differ by about 1.6 degrees.
    static bool SameTurn(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 0.9999f; }
};

TEST_F(EnemyPlacement, ATileWithoutAnObjectStillGoesAtTheDefaultDistance) {
    MV::deletePos = -4;
    BuildRow("1 1 1 1 1");
    // A Ref turns false once its object is destroyed, so the test keeps its own copy and can watch
    // the tile go.
    Ref<SceneObject> tile = Cell(0).Tile;
    ASSERT_TRUE(tile);
    ASSERT_NE(tile->GetComponent<DestroyObj>(), nullptr);
    EXPECT_FLOAT_EQ(tile->GetComponent<DestroyObj>()->deletePos, -4);
    // The tile in row 5 with distance -4 goes when progress reaches 9: at 8.9 it must outlive two
    // frames, and at exactly 9 one frame removes it.
    MoveProgressTo(kRow + 3.9f);
    Frames(2);
    EXPECT_TRUE(tile);
    MoveProgressTo(kRow + 4.0f);
    engine.Frame();
    EXPECT_FALSE(tile);
}

TEST_F(EnemyPlacement, AnObjectsOwnRemovalDistanceKeepsItsTileLonger) {
    // The distance comes from the object's template, so it has to be changed before the level is
    // built. With -10 the tile lasts until progress 15, since 5 - 15 = -10.
    prefabs.Get("block.low").GetComponent<ObjDefinitions>()->enemySe.deletePos = -10;
    BuildRow("1 1:1 1 1 1");
    Ref<SceneObject> plain = Cell(0).Tile, held = Cell(1).Tile, block = Cell(1).Enemy;
    MoveProgressTo(kRow + 9.5f);
    Frames(2);
    EXPECT_FALSE(plain);
    EXPECT_TRUE(held);
    MoveProgressTo(kRow + 10);
    engine.Frame();
    EXPECT_FALSE(held);
    EXPECT_FALSE(block);
}

TEST_F(EnemyPlacement, CatalogueObjectsTakeTheirModifiersWhateverTheTileTurn) {
    // Entries are indexed by ID minus one: objs[99] serves the object ID 100 in the cell text
    // below.
    EnemySet& gem = generator->objs[99];
    gem.mod.scaleModifier = {2, 2, 2};
    gem.mod.rotationModifier = {0, 45, 0};
    gem.mod.animationOffset = 1.5f;
    BuildRow("0 1:100 1 0 0");  // the tile at column 1 is an end piece: turned
    SceneObject* obj = Cell(1).Enemy.Get();
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->name, "gem");
    EXPECT_EQ(obj->parent(), Cell(1).Tile.Get());
    EXPECT_EQ(obj->transform.localScale, glm::vec3(2, 2, 2));
    // The world rotation is compared, not the local one: the modifier's 45 degrees must hold
    // although the parent tile is turned.
    EXPECT_TRUE(SameTurn(obj->transform.rotation(), EulerToQuat({0, 45, 0})));
    EXPECT_NEAR(glm::distance(obj->transform.position(), glm::vec3(-1, 0, kRow)), 0, 1e-4);
    auto* anim = obj->GetComponent<Animation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_FLOAT_EQ(anim->startPosition, kRow);
    EXPECT_FLOAT_EQ(anim->focalOffset, 1.5f);
}

TEST_F(EnemyPlacement, IdsWithoutAnEntryOrTemplatePlaceNothingButTheTileStillGoes) {
    for (const char* cell : {"1:300", "1:9", "1:-3"}) {
        BuildRow(std::string("0 0 0 ") + cell + " 0");
        EXPECT_FALSE(Cell(3).Enemy) << cell;
        ASSERT_TRUE(Cell(3).Tile) << cell;
        EXPECT_NE(Cell(3).Tile->GetComponent<DestroyObj>(), nullptr);
    }
}

TEST_F(EnemyPlacement, ShadowPartsTakeTheTilesCurrentMaterial) {
    // Tile ID 12 makes a mover group while ID 1 in the next row is plain ground, so the same gem
    // is placed on tiles with two different materials.
    BuildRow("0 12:100 12 0 0", {"0 1:100 0 0 0"});
    SceneObject* onMover = Cell(1).Enemy.Get();
    SceneObject* onPlain = Cell(1, kRow + 1).Enemy.Get();
    ASSERT_TRUE(onMover && onPlain);
    // The shadow part "base" follows the tile, while "body" must keep the template's gem material,
    // as the last check shows.
    auto base = [](SceneObject* o) { return o->Find("base")->GetComponent<MeshRenderer>()->sharedMaterial; };
    EXPECT_EQ(base(onMover), materials.Get("groupMover"));
    EXPECT_EQ(base(onPlain), materials.Get("ground"));
    EXPECT_EQ(onMover->Find("body")->GetComponent<MeshRenderer>()->sharedMaterial, materials.Get("gem"));
}

TEST_F(EnemyPlacement, WithoutATileRendererTheObjectKeepsItsOwnMaterials) {
    SceneObject& bare = engine.CreateTemplate("bare tile");
    generator->tiles[0].tile = {&bare};
    prefabs.Get("gem").Find("base")->GetComponent<MeshRenderer>()->sharedMaterial = materials.Get("decor");
    BuildRow("1:100 1:100 0 0 0");
    SceneObject* gem = Cell(0).Enemy.Get();
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->Find("base")->GetComponent<MeshRenderer>()->sharedMaterial, materials.Get("decor"));
}

TEST_F(EnemyPlacement, SpecialObjectsAreSetUpFromTheirArgumentText) {
    // Each text is read by its own object's rules. In it_3_4.5, i means inverse, t active, 3 the
    // group and 4.5 the offset; in 2_ta/0_fa/3_tb each side gives group, on or off, and look a or
    // b.
    BuildRow("1:64:n:it_3_4.5 1:65:n:bf_2 1:66:n:2_ta/0_fa/3_tb 1:67:n:2_f 1:224:n:3_t", {"1:238:n:at_4 0 0 0 0"});
    auto* turret = Cell(0).Enemy->GetComponent<Turret>();
    ASSERT_NE(turret, nullptr);
    EXPECT_TRUE(turret->inverse);
    EXPECT_TRUE(turret->active);
    EXPECT_EQ(turret->group, 3);
    EXPECT_FLOAT_EQ(turret->offSet, 4.5f);
    EXPECT_EQ(turret->tileGenerator.Get(), generator);
    EXPECT_EQ(turret->transform().localScale, glm::vec3(-1, 1, 1));
    EXPECT_EQ(turret->x, 0);
    EXPECT_EQ(turret->z, kRow);

    auto* button = Cell(1).Enemy->GetComponent<ButtonPlate>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->altVisual);
    EXPECT_FALSE(button->type);
    EXPECT_EQ(button->groupID, 2);
    EXPECT_FALSE(button->triggerA->activeSelf());
    EXPECT_TRUE(button->triggerB->activeSelf());

    auto* laser = Cell(2).Enemy->GetComponent<LaserBlock>();
    ASSERT_NE(laser, nullptr);
    EXPECT_EQ(laser->groupLeft, 2);
    EXPECT_TRUE(laser->activeLeft);
    EXPECT_FALSE(laser->altLeft);
    EXPECT_FALSE(laser->activeRight);
    EXPECT_EQ(laser->groupFront, 3);
    EXPECT_TRUE(laser->altFront);
    // Of these four parts two are shown, matching the two active sides: left with look a and front
    // with look b.
    EXPECT_TRUE(laser->laserA->activeSelf());
    EXPECT_FALSE(laser->laserD->activeSelf());
    EXPECT_FALSE(laser->laserC->activeSelf());
    EXPECT_TRUE(laser->laserF->activeSelf());

    auto* door = Cell(3).Enemy->GetComponent<DoorGate>();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->group, 2);
    EXPECT_FALSE(door->active);
    EXPECT_EQ(door->x, 3);
    auto* tv = Cell(4).Enemy->GetComponent<TvGate>();
    ASSERT_NE(tv, nullptr);
    EXPECT_EQ(tv->group, 3);
    EXPECT_TRUE(tv->active);
    auto* tvButton = Cell(0, kRow + 1).Enemy->GetComponent<ButtonPlate>();
    ASSERT_NE(tvButton, nullptr);
    EXPECT_EQ(Cell(0, kRow + 1).Enemy->name, "button.tv");
    EXPECT_EQ(tvButton->groupID, 4);
    EXPECT_TRUE(tvButton->type);
    // Special objects keep the default removal distance and no modifiers.
    EXPECT_FLOAT_EQ(Cell(0).Tile->GetComponent<DestroyObj>()->deletePos, MV::deletePos);
}

TEST_F(EnemyPlacement, PlainMarkersAreTurnedAndNotStored) {
    BuildRow("1:104 1:105 1:106 1:107 1");
    // One turn for each of the IDs 104 to 107, in cell order: 104 in column 0 gives 270 and 105
    // gives 0.
    const float turns[] = {270, 0, 90, 180};
    for (int x = 0; x < 4; ++x) {
        EXPECT_FALSE(Cell(x).Enemy) << x;
        auto markers = On(*Cell(x).Tile, "marker.mover");
        ASSERT_EQ(markers.size(), 1u) << x;
        EXPECT_TRUE(SameTurn(markers[0]->transform.rotation(), EulerToQuat({0, turns[x], 0}))) << x;
    }
}

TEST_F(EnemyPlacement, AutoMoverArrowsBecomeTheirGroupsMarkerOnlyInsideAnAutoMover) {
    // ID 15 makes an auto-mover of columns 0 and 1, ID 12 a plain mover group in column 3, and
    // column 4 is ordinary ground.
    BuildRow("15:108 15 0 12:109 1:110", {"0 0 0 0 1:111"});
    // Inside the auto-mover: the marker, coloured, setting the group's step.
    auto* group = Cell(0).Tile->parent()->GetComponent<ManagerDynamicGroups>();
    ASSERT_NE(group, nullptr);
    // Arrow 108 sets the step to (-1, 0), one column to the left, which agrees with the marker's
    // turn of 270 below.
    EXPECT_EQ(group->autoX, -1);
    EXPECT_EQ(group->autoY, 0);
    EXPECT_FALSE(Cell(0).Enemy);
    auto markers = On(*Cell(0).Tile, "marker.mover");
    ASSERT_EQ(markers.size(), 1u);
    auto* visual = markers[0]->GetComponent<MoverVisual>();
    EXPECT_EQ(group->moverActivator.Get(), visual);
    EXPECT_EQ(visual->part1->GetComponent<MeshRenderer>()->sharedMaterial, materials.Get("groupMoverAuto"));
    EXPECT_EQ(visual->part2->GetComponent<MeshRenderer>()->sharedMaterial, materials.Get("groupMoverAuto"));
    EXPECT_TRUE(SameTurn(markers[0]->transform.rotation(), EulerToQuat({0, 270, 0})));
    // In a plain mover group and outside any group: the catalogue entry, stored in the cell.
    for (int x : {3, 4}) {
        ASSERT_TRUE(Cell(x).Enemy) << x;
        EXPECT_EQ(Cell(x).Enemy->name, "marker.arrow");
        EXPECT_TRUE(On(*Cell(x).Tile, "marker.mover").empty());
    }
    EXPECT_TRUE(SameTurn(Cell(4).Enemy->transform.rotation(), EulerToQuat({0, 90, 0})));
}

TEST_F(EnemyPlacement, RandomLookAPicksOneOfItsThreeClips) {
    BuildRow("1 1 1:246 1 1");
    std::set<std::string> clips;
    // Repeated draws are needed to see each clip; if all three are equally likely, 40 runs miss
    // one less than once in a million.
    for (int run = 0; run < 40; ++run) {
        generator->Restart();
        engine.Frame();
        SceneObject* obj = Cell(2).Enemy.Get();
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->name, "random.lookA");
        EXPECT_FLOAT_EQ(obj->GetComponent<Animation>()->startPosition, kRow);
        clips.insert(obj->GetComponent<Animation>()->animationName);
    }
    // Equal sets prove two things: each of the clips turned up, and no other did.
    EXPECT_EQ(clips, (std::set<std::string>{"zhuanshi_0", "zhuanshi", "zhuanshi_1"}));
}

TEST_F(EnemyPlacement, RandomObstacleLanesAlwaysMatchTheLookPickedWithThem) {
    generator->objs[246].mod.animationOffset = 0.5f;
    for (int x : {2, 0, 4}) {
        SCOPED_TRACE(x);
        // MV::randers outlives a level, so marks left from the previous column are cleared before
        // the next build.
        for (auto& column : MV::randers) column.fill(0);
        std::string row;
        for (int c = 0; c < 5; ++c) row += c == x ? "1:247 " : "1 ";
        BuildRow(row);
        std::set<int> looks;
        for (int run = 0; run < 60; ++run) {
            generator->Restart();
            engine.Frame();
            auto* anim = Cell(x).Enemy->GetComponent<Animation>();
            const int r = std::stoi(anim->animationName);
            looks.insert(r);
            EXPECT_FLOAT_EQ(anim->focalOffset, 0.5f);
            // Lanes are offsets from the object's column, and those outside 0 to 4 are dropped: at
            // column 0 an offset of -1 marks nothing.
            std::set<int> marked;
            for (int lane : RandomLanes::ObstacleLanes(r))
                if (x + lane >= 0 && x + lane <= 4) marked.insert(x + lane);
            // Columns without a lane must read 0, so a mark surviving from the previous draw fails
            // here too.
            for (int c = 0; c < 5; ++c) EXPECT_EQ(MV::randers[c][kRow], marked.count(c) ? 5 : 0) << "look " << r << " column " << c;
        }
        EXPECT_EQ(looks.size(), 6u);
    }
}

}  // namespace
