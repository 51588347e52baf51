// Dynamic groups: the free-target test, the collision update with its row threshold, the move
// and its chain of auto-movers, the fall one unit after contact, and self-removal.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/MainValues.h"
#include "level/LevelDecompiler.h"
#include "level/TrackCodes.h"
#include "platform/Engine.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "runtime/GameEvents.h"
#include "world/ManagerDynamicGroups.h"
#include "world/TileGenerator.h"

using namespace velvane;
using GlobalValues::MainValues;

namespace {

constexpr int kRows = 20;
constexpr int kGemID = 1;  // enemy ID whose catalogue entry names collision set-up 1

class DynamicGroupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.SetFixedStep(1.0f / 55);  // a move advances by a tenth per frame
        curves = {AnimationCurve::Linear(0, 0, 1, -1), AnimationCurve::Linear(0, 0, 1, 40),
                  AnimationCurve::Linear(0, 0, 1, 1)};
        MainValues::curves = &curves;

        ball = &engine.CreateObject("ball");
        ge = &ball->AddComponent<GameEvents>();
        ge->SetEnabled(false);
        ge->i = GroundMap(kRows);
        ge->j = ObstacleMap(kRows);

        SceneObject& world = engine.CreateObject("world");
        tg = &world.AddComponent<TileGenerator>();
        tg->levelMemory = LevelMemory(kRows + 1, dataCapsule{});
        EnemySet gem;
        gem.ID = kGemID;
        gem.collisionID = 1;
        tg->objs = {gem};
        ld = &world.AddComponent<LevelDecompiler>();
        // The object stamps a solid block in its cell (ground layer) and a beam one row ahead (low air).
        ld->collisionBlock = {CollisionSetup{
            0, {CollisionBlock{0, 0, kGroundLayer, kSolid}, CollisionBlock{0, 1, kLowAirLayer, kLaserBeam}}, false}};
    }
    void TearDown() override { GlobalValues::Reset(); }

    void Frames(int n) {
        for (int k = 0; k < n; ++k) engine.Frame();
    }
    /// A group of tiles in the given (column, row) cells, with floor under each.
    ManagerDynamicGroups& Group(std::vector<glm::ivec2> cells, GroupType type) {
        SceneObject& root = engine.CreateObject("group", &tg->gameObject());
        root.transform.SetPosition({0, 0, float(cells[0].y)});
        auto& group = root.AddComponent<ManagerDynamicGroups>();
        group.groupType = type;
        group.tileGenerator = tg;
        group.levelDecompiler = ld;
        for (glm::ivec2 c : cells) {
            SceneObject& tile = engine.CreateObject("tile", &root);
            tile.transform.SetPosition({WorldX(c.x), 0, float(c.y)});
            tile.AddComponent<MeshRenderer>();
            tg->levelVisuals(VisualsColumn(c.x), c.y).Tile = &tile;
            ge->i(GroundColumn(c.x), c.y) = kFloor;
        }
        return group;
    }
    /// A plain tile (not in a group) in cell (c, r).
    SceneObject& Tile(int c, int r) {
        SceneObject& tile = engine.CreateObject("plain", &tg->gameObject());
        tg->levelVisuals(VisualsColumn(c), r).Tile = &tile;
        return tile;
    }
    void PlaceObject(int c, int r) {
        tg->levelMemory.Cell(c, r)->enemyID = kGemID;
        ge->j(kGroundLayer, ObstacleColumn(c), r) = kSolid;
        ge->j(kLowAirLayer, ObstacleColumn(c), r + 1) = kLaserBeam;
    }
    /// Marks an auto-mover's arrow, which it needs to move.
    void GiveArrow(ManagerDynamicGroups& group, int x, int y) {
        group.autoX = x;
        group.autoY = y;
        // The marker stands on the group's tile, not on the group's root.
        group.moverActivator = &engine.CreateObject("arrow", group.gameObject().Child(0)).AddComponent<MoverVisual>();
    }
    float X(const ManagerDynamicGroups& g) const { return g.transform().position().x; }
    float Z(const ManagerDynamicGroups& g) const { return g.transform().position().z; }

    Engine engine;
    std::vector<AnimationCurve> curves;
    SceneObject* ball = nullptr;
    GameEvents* ge = nullptr;
    TileGenerator* tg = nullptr;
    LevelDecompiler* ld = nullptr;
};

TEST_F(DynamicGroupsTest, RecordsItsTilesOnTheFirstFrame) {
    auto& group = Group({{1, 5}, {2, 5}, {2, 6}}, GroupType::mover);
    EXPECT_TRUE(group.poses.empty());
    Frames(1);
    EXPECT_EQ(group.poses, (std::vector<glm::ivec2>{{1, 5}, {2, 5}, {2, 6}}));
    ASSERT_EQ(group.childs.size(), 3u);
    EXPECT_EQ(group.childs[2].Get(), tg->levelVisuals(3, 6).Tile.Get());
}

TEST_F(DynamicGroupsTest, FreeTargetTest) {
    auto& group = Group({{1, 5}, {1, 6}}, GroupType::mover);
    auto& nearEnd = Group({{3, kRows - 2}, {3, kRows - 1}}, GroupType::mover);
    Tile(2, 6);
    Frames(1);
    group.gameEvents = ge;
    nearEnd.gameEvents = ge;
    struct Case {
        ManagerDynamicGroups* g;
        int x, z;
        bool free;
        const char* why;
    } cases[] = {
        {&group, -1, 0, true, "empty cells"},
        {&group, 1, 0, false, "a tile stands in one target"},
        {&group, 0, 1, true, "forward over its own cell"},
        {&group, 0, -1, true, "back onto empty row 4"},
        {&group, 0, -6, false, "before row 0"},
        {&group, -2, 0, true, "the margin column of the cell grid"},
        {&group, -3, 0, false, "beyond the cell grid"},
        {&nearEnd, 0, 1, false, "beyond the last row of the maps"},
        {&nearEnd, 0, -1, true, "back within the rows"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.g->StepIsFree(c.x, c.z), c.free) << c.why;

    group.gameEvents = nullptr;  // without the maps nothing is free
    EXPECT_FALSE(group.StepIsFree(-1, 0));
}

TEST_F(DynamicGroupsTest, PushedIntoAnOccupiedCellItStaysUntilTheCellEmpties) {
    auto& group = Group({{1, 5}}, GroupType::mover);
    SceneObject& blocker = Tile(2, 5);
    Frames(1);
    group.TriggerGroup(1, 0, ge, 5, 1 + 3);
    EXPECT_FALSE(group.started());
    Frames(12);
    EXPECT_FLOAT_EQ(X(group), 0);
    EXPECT_EQ(ge->i(2, 5), 1);

    engine.DestroyImmediate(&blocker);  // removed behind the ball
    group.TriggerGroup(1, 0, ge, 5, 1 + 3);
    EXPECT_TRUE(group.started());
    Frames(12);
    EXPECT_FLOAT_EQ(X(group), 1);
    EXPECT_EQ(ge->i(3, 5), 1);
    EXPECT_EQ(group.gameEvents.Get(), ge);
    EXPECT_EQ(group.point, 5);

    // A group moves once per run.
    group.TriggerGroup(-1, 0, ge, 5, 2 + 3);
    Frames(12);
    EXPECT_FLOAT_EQ(X(group), 1);
}

TEST_F(DynamicGroupsTest, CollisionUpdateKeepsTheBallsRowsAndMovesEverything) {
    auto& group = Group({{1, 4}, {1, 5}, {1, 6}}, GroupType::mover);
    PlaceObject(1, 5);
    Frames(1);
    SceneObject* tiles[3] = {tg->levelVisuals(2, 4).Tile.Get(), tg->levelVisuals(2, 5).Tile.Get(),
                             tg->levelVisuals(2, 6).Tile.Get()};

    group.TriggerGroup(1, 0, ge, /*ball's row*/ 5, 1 + 3);
    // Old place: floor kept in rows up to the ball's row, cleared beyond it.
    EXPECT_EQ(ge->i(2, 4), 1);
    EXPECT_EQ(ge->i(2, 5), 1);
    EXPECT_EQ(ge->i(2, 6), 0);
    EXPECT_EQ(ge->j(0, 4, 5), 5);  // the block in the ball's row stays where it was
    EXPECT_EQ(ge->j(1, 4, 6), 0);  // its beam ahead is cleared
    // New place: floor and the object's cells one column on.
    for (int r = 4; r <= 6; ++r) EXPECT_EQ(ge->i(3, r), 1) << r;
    EXPECT_EQ(ge->j(0, 5, 5), 5);
    EXPECT_EQ(ge->j(1, 5, 6), 6);
    // The cell visuals went along.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(tg->levelVisuals(2, 4 + k).Tile.Get(), nullptr);
        EXPECT_EQ(tg->levelVisuals(3, 4 + k).Tile.Get(), tiles[k]);
    }
}

TEST_F(DynamicGroupsTest, TheMoveLastsOneFifthAndAHalfOfASecond) {
    auto& group = Group({{2, 5}}, GroupType::mover);
    Frames(1);
    group.TriggerGroup(0, 1, ge, 4, 2 + 3);
    EXPECT_NEAR(Z(group), 5.1f, 1e-5);  // the first step runs at once
    Frames(4);
    EXPECT_NEAR(Z(group), 5.5f, 1e-5);
    Frames(5);
    EXPECT_NEAR(Z(group), 6, 1e-5);
    EXPECT_TRUE(group.running.Running());
    Frames(1);
    EXPECT_FALSE(group.running.Running());
    EXPECT_TRUE(group.started());
    EXPECT_EQ(ge->i(3, 5), 0);
    EXPECT_EQ(ge->i(3, 6), 1);
}

TEST_F(DynamicGroupsTest, AnArrivingGroupSetsOffAutoMoversInAChain) {
    auto& mover = Group({{0, 5}}, GroupType::mover);
    auto& first = Group({{1, 6}}, GroupType::moverAuto);
    auto& second = Group({{3, 6}}, GroupType::moverAuto);
    auto& idle = Group({{4, 3}}, GroupType::moverAuto);  // nobody arrives next to it
    GiveArrow(first, 1, 0);
    GiveArrow(second, 0, 1);
    GiveArrow(idle, 0, 1);
    Frames(1);

    mover.TriggerGroup(0, 1, ge, 5, 0 + 3);
    Frames(4);  // progress 0.5: not beyond half yet
    EXPECT_FALSE(first.started());
    Frames(1);
    EXPECT_TRUE(first.started());
    EXPECT_EQ(first.gameEvents.Get(), ge);
    EXPECT_EQ(ge->i(2, 6), 0);  // an auto-mover clears all of its old cells
    EXPECT_EQ(ge->i(3, 6), 1);
    EXPECT_FALSE(second.started());
    Frames(5);  // the first auto-mover passes its half and reaches the second
    EXPECT_TRUE(second.started());
    Frames(12);
    EXPECT_NEAR(Z(mover), 6, 1e-5);
    EXPECT_NEAR(X(first), 1, 1e-5);
    EXPECT_NEAR(Z(second), 7, 1e-5);
    EXPECT_EQ(ge->i(4, 7), 1);
    EXPECT_FALSE(idle.started());
}

TEST_F(DynamicGroupsTest, TriggersOnlyMoveTheirKind) {
    auto& falling = Group({{0, 5}}, GroupType::none);
    auto& automatic = Group({{2, 5}}, GroupType::moverAuto);
    auto& mover = Group({{4, 5}}, GroupType::mover);
    auto& noArrow = Group({{2, 8}}, GroupType::moverAuto);
    noArrow.autoY = 1;
    GiveArrow(automatic, 0, 1);
    Frames(1);
    falling.TriggerGroup(0, 1, ge, 5, 3);
    automatic.TriggerGroup(0, 1, ge, 5, 5);  // the ball does not push auto-movers
    mover.TriggerGroup(ge);                 // nor do arriving groups push movers
    noArrow.TriggerGroup(ge);
    EXPECT_FALSE(falling.started());
    EXPECT_FALSE(automatic.started());
    EXPECT_FALSE(mover.started());
    EXPECT_FALSE(noArrow.started());
    automatic.TriggerGroup(ge);
    EXPECT_TRUE(automatic.started());
}

TEST_F(DynamicGroupsTest, AFallingGroupDropsOneUnitAfterContact) {
    auto& group = Group({{2, 3}, {2, 4}}, GroupType::none);
    for (int r : {3, 4}) ge->i(GroundColumn(2), r) = kFallingGroup;
    PlaceObject(2, 4);
    auto material = std::make_shared<Material>();
    group.activeMaterial = material;
    engine.SetFixedStep(1.0f / 64);  // exact sums: the fall takes 64 frames
    Frames(1);
    ball->transform.localPosition.z = 3.2f;

    group.TriggerGroup(ge, 3, ball);
    EXPECT_TRUE(group.started());
    for (const Ref<SceneObject>& child : group.childs)
        EXPECT_EQ(child->GetComponent<MeshRenderer>()->sharedMaterial, material);
    for (float z : {3.5f, 3.9f, 4.1f}) {
        ball->transform.localPosition.z = z;
        Frames(1);
        EXPECT_EQ(ge->i(3, 3), 4) << z;  // the floor holds until the ball has rolled one unit
    }
    ball->transform.localPosition.z = 4.2f;
    Frames(1);
    EXPECT_EQ(ge->i(3, 3), 0);  // then every cell goes, the ball's row too
    EXPECT_EQ(ge->i(3, 4), 0);
    EXPECT_EQ(ge->j(0, 5, 4), 0);
    EXPECT_EQ(ge->j(1, 5, 5), 0);
    EXPECT_EQ(tg->levelVisuals(3, 3).Tile.Get(), nullptr);
    EXPECT_EQ(tg->levelVisuals(3, 4).Tile.Get(), nullptr);
    EXPECT_EQ(ge->i(4, 3), 0);  // nothing is stamped anywhere else

    // Visually it is falling already: 5 frames of the second.
    EXPECT_NEAR(group.transform().localPosition.y, -1.7f * 5 / 64, 1e-5);
    EXPECT_NEAR(group.transform().localEulerAngles().x, 40 * 0.75f * 5 / 64, 1e-3);
    EXPECT_NEAR(group.transform().localPosition.z, 3, 1e-6);

    group.TriggerGroup(ge, 4, ball);  // no second fall
    Ref<SceneObject> root = &group.gameObject();
    Frames(64 - 5);
    EXPECT_TRUE(root);
    EXPECT_NEAR(group.transform().localPosition.y, -1.7f, 1e-5);
    Frames(1);  // one second: gone
    EXPECT_FALSE(root);
}

TEST_F(DynamicGroupsTest, AGroupWithoutTilesRemovesItself) {
    auto& group = Group({{1, 2}, {2, 2}}, GroupType::mover);
    Ref<SceneObject> root = &group.gameObject();
    Frames(1);
    engine.DestroyImmediate(group.gameObject().Child(0));
    Frames(2);
    EXPECT_TRUE(root);
    engine.DestroyImmediate(group.gameObject().Child(0));
    Frames(1);
    EXPECT_FALSE(root);
}

}  // namespace
