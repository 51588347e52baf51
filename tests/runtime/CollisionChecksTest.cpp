// The ball against its two maps: the hand-over with its backups, the meaning of every ground
// and obstacle value, the random lanes, the neighbour footprint and invincibility.
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "world/ManagerDynamicGroups.h"
#include "runtime/RunScene.h"

using namespace velvane;
using velvane::GlobalValues::MainValues;
using velvane::testutil::RunScene;
using velvane::testutil::RunSceneOptions;

namespace {

// The hand-over copies both maps into i and j and keeps a second copy of each. The hole in the
// ball's first cell is mended before the copy is made, so a restore cannot bring it back.
TEST(SetCollisions, MendsTheBallsFirstCellAndKeepsBackups) {
    RunSceneOptions o;
    o.hand = false;
    RunScene s(o);
    // These are raw map indices: a raw ground column is the track column plus one, so (3, 2) is
    // the middle lane in row 2, the row where the ball of a run from row 0 waits.
    s.ground(3, 2) = 0;
    s.ground(4, 7) = 2;
    s.obstacles(0, 5, 7) = 20;
    s.events->SetCollisions(s.ground, s.obstacles);
    EXPECT_EQ(s.events->i(3, 2), 1);
    EXPECT_EQ(s.events->iBackup(3, 2), 1);
    // The live maps are changed here as a run changes them when a pad or pickup is used up.
    // RestoreCollisions has to bring back 2 and 20 from the backups.
    s.events->i(4, 7) = 1;
    s.events->j(0, 5, 7) = 0;
    s.events->RestoreCollisions();
    EXPECT_EQ(s.events->i(4, 7), 2);
    EXPECT_EQ(s.events->j(0, 5, 7), 20);
    EXPECT_TRUE(s.events->rend->enabled());
}

// The mended cell lies in row 2. A map with rows 0 and 1 at most has no such cell, so the
// hand-over must leave the map alone and not write past its end.
TEST(SetCollisions, ALevelOfOneOrTwoRowsIsTakenAsItIs) {
    for (int rows : {1, 2}) {
        RunSceneOptions o;
        // With hand off, the maps do not reach the ball by themselves, so the test can prepare its
        // own and call SetCollisions at the moment it chooses.
        o.hand = false;
        o.rows = rows;
        RunScene s(o);
        GroundMap holes(rows);
        s.events->SetCollisions(holes, ObstacleMap(rows));
        EXPECT_EQ(s.events->i, holes) << rows;
    }
}

TEST(SetCollisions, TheStartPortalBeginsWithAJumpAndAHiddenBall) {
    RunSceneOptions o;
    o.startPortal = true;
    // The ball waits two rows past the start row, so a start at row 10 gives a jump that begins at
    // z 12. The ball's renderer stays off until the first touch.
    o.startPos = 10;
    RunScene s(o);
    EXPECT_EQ(s.events->isJumping, kJump);
    EXPECT_FLOAT_EQ(s.events->jumpStart, 12);
    EXPECT_FALSE(s.events->rend->enabled());
}

/// The ball stands still on the middle column; each case writes a cell and runs a check.
class Checks : public ::testing::Test {
protected:
    Checks() {
        // Game state leaves the ball's component off until a touch starts the run. These cases
        // start no run, so the fixture switches it on itself.
        s.events->SetEnabled(true);
        // World x is the lane minus 2, so x 0 stands on lane 2. The cell helpers Ground and
        // Obstacle take lanes, not raw map columns.
        s.PlaceBall(0, kRow);
    }
    static constexpr int kRow = 10;
    RunScene s;
};

TEST_F(Checks, GroundValues) {
    // motion is the value expected in isJumping after the check, and after is what the cell itself
    // holds then. Comparing value with after shows which cells are used up: 2, 3, 4, 25 and 255
    // turn into plain floor, while 5 carries the ball and stays 5.
    struct Case {
        std::uint8_t value;
        bool safe;
        std::uint8_t motion;
        std::uint8_t after;
        int sound;  // -1: none
    };
    const Case cases[] = {
        {0, false, kNoMotion, 0, -1},  {1, true, kNoMotion, 1, -1},        {2, true, kJump, 1, kJumpSound},
        {3, true, kNoMotion, 1, -1},   {4, true, kNoMotion, 1, kFallingGroupSound},
        {5, true, kNoMotion, 5, -1},   {25, true, kSmallJump, 1, kJumpSound}, {254, false, kNoMotion, 254, -1},
        {255, true, kJump, 1, kJumpSound},  // every lane of the row is 0: the pad in this cell fires
        {7, false, kNoMotion, 7, -1},
    };
    // All cases share one scene. Without the resets, the false that value 0 leaves in Safe, or the
    // jump that value 2 leaves in isJumping, could decide the result of the next case.
    for (const Case& c : cases) {
        s.StopSounds();
        s.events->isJumping = kNoMotion;
        s.events->Safe = true;
        s.Ground(2, kRow) = c.value;
        s.events->GroundCheck();
        EXPECT_EQ(s.events->Safe, c.safe) << int(c.value);
        EXPECT_EQ(s.events->isJumping, c.motion) << int(c.value);
        EXPECT_EQ(s.Ground(2, kRow), c.after) << int(c.value);
        // All eight sounds are compared, not just the expected one. A sound of -1 equals no index,
        // so such a case demands silence, and an extra sound fails the other cases too.
        for (int k = 0; k < 8; ++k) EXPECT_EQ(s.Playing(k), k == c.sound) << int(c.value) << " sound " << k;
    }
}

TEST_F(Checks, AJumpPadFiresOnce) {
    s.Ground(2, kRow) = 2;
    // z 10.2 still rounds to row 10, so the pad is found, but the jump has to start from the
    // ball's exact z and not from the row number. The second check then finds the plain floor the
    // first one left.
    s.PlaceBall(0, 10.2f);
    s.events->GroundCheck();
    EXPECT_EQ(s.events->isJumping, kJump);
    EXPECT_FLOAT_EQ(s.events->jumpStart, 10.2f);
    s.events->isJumping = kNoMotion;
    s.events->GroundCheck();
    EXPECT_EQ(s.events->isJumping, kNoMotion);
    EXPECT_TRUE(s.events->Safe);
}

TEST_F(Checks, ObstacleValues) {
    // Pickups clear their cell: 4, 7, 20 and 21 end as 0. Hits and launchers leave theirs as it
    // was, so 5, 6, 2, 22 and 254 can act again. An unlisted value such as 99 must pass without
    // effect.
    struct Case {
        std::uint8_t value;
        bool alive;
        std::uint8_t motion;
        std::uint8_t after;  // the cell afterwards
        int sound;
        int crowns, gems, boxes;
    };
    const Case cases[] = {
        {5, false, kNoMotion, 5, kHitSound, 0, 0, 0},       {6, false, kNoMotion, 6, kHitSound, 0, 0, 0},
        {2, true, kSuperJump, 2, kFlySound, 0, 0, 0},       {254, true, kFly, 254, kFlySound, 0, 0, 0},
        {4, true, kNoMotion, 0, kCrownSound, 1, 0, 0},      {7, true, kNoMotion, 0, kBoxSound, 0, 0, 1},
        {20, true, kNoMotion, 0, kGemSound, 0, 1, 0},       {22, true, kJump, 22, kJumpSound, 0, 0, 0},
        {21, true, kNoMotion, 0, -1, 0, 0, 0},              {253, true, kNoMotion, 253, -1, 0, 0, 0},
        {99, true, kNoMotion, 99, -1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        s.StopSounds();
        s.events->isJumping = kNoMotion;
        s.events->Safe = true;
        s.events->crowns = s.events->gems = s.events->boxes = 0;
        s.flyEffect->SetActive(false);
        s.Obstacle(0, 2, kRow) = c.value;
        // ObstacleCheck takes a raw map column, which is the lane plus three: lane 2 is column 5.
        // The Obstacle helper on the lines around it takes the lane itself.
        s.events->ObstacleCheck(5, kRow);
        EXPECT_EQ(s.events->Safe, c.alive) << int(c.value);
        EXPECT_EQ(s.events->isJumping, c.motion) << int(c.value);
        EXPECT_EQ(s.Obstacle(0, 2, kRow), c.after) << int(c.value);
        EXPECT_EQ(s.events->crowns, c.crowns) << int(c.value);
        EXPECT_EQ(s.events->gems, c.gems) << int(c.value);
        EXPECT_EQ(s.events->boxes, c.boxes) << int(c.value);
        // The fly effect is switched off before each case, so finding it active here means this
        // case's check turned it on. Just the two flying motions may do so.
        EXPECT_EQ(s.flyEffect->activeSelf(), c.motion == kSuperJump || c.motion == kFly) << int(c.value);
        for (int k = 0; k < 8; ++k) EXPECT_EQ(s.Playing(k), k == c.sound) << int(c.value) << " sound " << k;
    }
    // Value 21 makes no sound and no motion; its effect is this flag and the z where it began. The
    // loop does not reset them, so they still stand after the two cases that follow it.
    EXPECT_EQ(s.events->isYinxing, 1);
    EXPECT_FLOAT_EQ(s.events->yinxingStart, float(kRow));
}

TEST_F(Checks, AHitShakesTheCamera) {
    s.Obstacle(0, 2, kRow) = 5;
    s.events->ObstacleCheck(5, kRow);
    EXPECT_TRUE(s.shake->enabled());
    EXPECT_FLOAT_EQ(s.shake->magntude, 4);
    EXPECT_FLOAT_EQ(s.shake->shakeSpeed, 0.75f);
}

// A cell of 253 is harmless by itself. The check also needs a mark in randers for the same lane
// and row, so the mark in lane 3 spares a ball on lane 2, and the one in lane 2 ends its run.
TEST_F(Checks, ARandomObstacleHitsOnlyInAMarkedLane) {
    s.Obstacle(0, 2, kRow) = 253;
    MainValues::randers[3][kRow] = 1;  // another lane
    s.events->ObstacleCheck(5, kRow);
    EXPECT_TRUE(s.events->Safe);
    MainValues::randers[2][kRow] = 1;  // the ball's own lane
    s.events->ObstacleCheck(5, kRow);
    EXPECT_FALSE(s.events->Safe);
}

// The first obstacle index is the layer, and jumpingHeight picks the layer that is read. The crown
// in layer 2 is passed over by a ball on the ground and is counted and cleared once jumpingHeight
// is 2.
TEST_F(Checks, APickupCountsOnlyInTheLayerThatHoldsIt) {
    s.Obstacle(2, 2, kRow) = 4;
    s.events->ObstacleCheck(5, kRow);
    EXPECT_EQ(s.events->crowns, 0);
    s.events->jumpingHeight = 2;
    s.events->ObstacleCheck(5, kRow);
    EXPECT_EQ(s.events->crowns, 1);
    EXPECT_EQ(s.Obstacle(2, 2, kRow), 0);
}

TEST_F(Checks, OutsideTheObstacleMapNothingHappens) {
    // The raw obstacle map has columns 0 to 10, the five lanes with three more on each side, and
    // this scene has rows 0 to 59. Each pair lies one step past one edge, where reading the map
    // would be out of bounds.
    for (auto [x, y] : {std::pair{-1, kRow}, {11, kRow}, {5, -1}, {5, 60}}) {
        s.events->ObstacleCheck(x, y);
        EXPECT_TRUE(s.events->Safe) << x << "," << y;
    }
}

TEST_F(Checks, TheCameraTiltTakesItsAngleFromTheObjectArguments) {
    // The angle is text in the last field of the level cell: "20" gives qdeg 20. The obstacle map
    // holds just the value 26, so the check has to look up the same lane and row in levelMemory.
    s.world->levelMemory[2][kRow] = dataCapsule{0, 242, "Nan", "20"};
    s.world->levelMemory[3][kRow] = dataCapsule{0, 242, "Nan", "Nan"};
    s.Obstacle(0, 2, kRow) = 26;
    s.Obstacle(0, 3, kRow) = 26;
    // The ball is at 9.8 while row 10 is checked, which shows that the tilt starts at the ball's z
    // and not at the row.
    s.PlaceBall(0, 9.8f);
    s.events->ObstacleCheck(5, kRow);
    EXPECT_EQ(s.events->isQingxieL, 1);
    EXPECT_FLOAT_EQ(s.events->qdeg, 20);
    EXPECT_FLOAT_EQ(s.events->qingxieLStart, 9.8f);
    EXPECT_EQ(s.Obstacle(0, 2, kRow), 26);  // kept: the start follows the ball while it is on the cell
    s.PlaceBall(0, 10.1f);
    s.events->ObstacleCheck(5, kRow);
    EXPECT_FLOAT_EQ(s.events->qingxieLStart, 10.1f);

    // The flag is cleared by hand so that the next check has to set it again if it tilts. Raw
    // column 6 is lane 3, whose text is no number, so the flag stays 0 and qdeg keeps the earlier
    // 20.
    s.events->isQingxieL = 0;
    s.events->ObstacleCheck(6, kRow);  // not a number: no tilt
    EXPECT_EQ(s.events->isQingxieL, 0);
    EXPECT_FLOAT_EQ(s.events->qdeg, 20);
}

TEST_F(Checks, InvincibilityCrossesHolesAndLasers) {
    // Invincibility suppresses the loss and the hit sound but does not skip the checks: the jump
    // pad tried at the end must still launch the ball.
    MainValues::invencible = true;
    s.Ground(2, kRow) = 0;
    s.Obstacle(0, 2, kRow) = 6;
    s.events->ObstacleCheck(5, kRow);
    s.events->GroundCheck();
    EXPECT_TRUE(s.events->Safe);
    EXPECT_FALSE(s.Playing(kHitSound));
    // Interactive ground still acts.
    s.Ground(2, kRow) = 2;
    s.events->GroundCheck();
    EXPECT_EQ(s.events->isJumping, kJump);
}

// In a preview both checks must leave Safe alone, although the ball stands on a hole with a
// hitting obstacle in the same cell, and either one would end a normal run.
TEST_F(Checks, PreviewRunsCheckNothing) {
    MainValues::preview = true;
    s.Ground(2, kRow) = 0;
    s.Obstacle(0, 2, kRow) = 5;
    s.events->ObstacleCheck(5, kRow);
    s.events->GroundCheck();
    EXPECT_TRUE(s.events->Safe);
}

TEST_F(Checks, NeighbourFootprint) {
    // Rows 9 to 11: column 0 floor behind a hole, column 1 floor ahead of a hole, column 4
    // floor in row 10 only; everything else holes.
    for (int c = 0; c <= 4; ++c)
        for (int r = 9; r <= 11; ++r) s.Ground(c, r) = 0;
    s.Ground(0, 9) = 1;
    s.Ground(1, 11) = 1;
    s.Ground(4, 10) = 1;
    struct Case {
        const char* name;
        float x, z;
        bool safe;
    };
    // A cell reaches half a unit from its centre, so column 4 ends at x 2.5. At 2.6 the gap is 0.1
    // and the ball's footprint still touches the floor; at 2.75 the gap is 0.25 and it does not.
    // Along z it is the same: row 9 ends at 9.5, so 9.6 is carried and 9.75 is not.
    const Case cases[] = {
        {"over the right margin, still on column 4", 2.6f, 10, true},
        {"too far over the right margin", 2.75f, 10, false},
        {"off the track on the right", 3.6f, 10, false},
        {"back half of a hole, floor behind", -2, 9.6f, true},
        {"too far into the hole", -2, 9.75f, false},
        {"front half of a hole, floor ahead", -1, 10.4f, true},
        {"middle of the hole", -1, 10, false},
    };
    for (const Case& c : cases) {
        s.events->Safe = true;
        s.PlaceBall(c.x, c.z);
        s.events->GroundCheck();
        EXPECT_EQ(s.events->Safe, c.safe) << c.name;
    }
}

// At x -2.6 the ball is over the margin and column 0 may carry it. At -3.6 it is two lanes out,
// and the column next to it is the margin, a hole. If its lane were first pulled back to the map's
// edge, column 0 could wrongly count as its neighbour.
TEST_F(Checks, ABallLeftOfTheMapIsNotCarriedByTrackColumnZero) {
    s.Ground(0, kRow) = 1;
    s.Ground(-1, kRow) = 0;
    s.PlaceBall(-2.6f, kRow);  // over the left margin, overlapping column 0 by 0.1
    s.events->GroundCheck();
    EXPECT_TRUE(s.events->Safe);
    s.events->Safe = true;
    s.PlaceBall(-3.6f, kRow);  // a whole cell further out: it touches only the margin
    s.events->GroundCheck();
    EXPECT_FALSE(s.events->Safe);
}

TEST_F(Checks, WithoutAFootprintNeighboursNeverCarry) {
    // Neighbours count through the size of the ball's ground box. With size zero even a ball 0.05
    // away from the floor on two sides falls into the hole under its centre.
    s.events->ground.size = {0, 0};
    s.Ground(2, kRow) = 0;
    s.PlaceBall(0.45f, 10.45f);
    s.events->GroundCheck();
    EXPECT_FALSE(s.events->Safe);
}

TEST_F(Checks, ANeighboursObstacleHitsAndNoOtherNeighbourRevivesTheBall) {
    s.Ground(2, kRow) = 0;             // the ball's own cell: a hole
    s.Ground(1, kRow) = 1;             // floor on the left, with a laser on it
    s.Obstacle(0, 1, kRow) = 6;
    s.Ground(2, kRow - 1) = 1;         // floor behind
    // The centre is still in lane 2, row 10, but lies 0.1 from the left cell and 0.1 from the one
    // behind. The laser on the left must end the run, and the floor behind must not set Safe back
    // to true, whichever is looked at first.
    s.PlaceBall(-0.4f, kRow - 0.4f);   // overlapping both
    s.events->GroundCheck();
    EXPECT_FALSE(s.events->Safe);
    EXPECT_TRUE(s.Playing(kHitSound));
}

// A neighbour that carries the ball also acts as if the ball stood on it: the pad in lane 3
// launches it, and the used pad is replaced in lane 3, not in the ball's own cell.
TEST_F(Checks, ANeighbourJumpPadStartsTheJump) {
    s.Ground(2, kRow) = 0;
    s.Ground(3, kRow) = 2;
    s.PlaceBall(0.4f, kRow);
    s.events->GroundCheck();
    EXPECT_TRUE(s.events->Safe);
    EXPECT_EQ(s.events->isJumping, kJump);
    EXPECT_EQ(s.Ground(3, kRow), 1);
}

TEST_F(Checks, ArrowsPushTheirGroupAndFallingTilesDropIt) {
    struct Case {
        std::uint8_t value;  // obstacle value, or 0 for the falling tile on the ground
        glm::vec3 moved;
    };
    const Case cases[] = {{8, {-1, 0, 0}}, {9, {0, 0, 1}}, {10, {1, 0, 0}}, {11, {0, 0, -1}}, {0, {0, 0, 0}}};
    int row = 5;
    for (const Case& c : cases) {
        // Every case gets its own row, from 9 up to 25, so a group that an earlier case has moved
        // does not share a row with the next one.
        row += 4;
        SceneObject& root = s.engine.CreateObject("group");
        auto& group = root.AddComponent<ManagerDynamicGroups>();
        group.groupType = c.value ? GroupType::mover : GroupType::none;
        group.tileGenerator = s.world;
        SceneObject& tile = s.engine.CreateObject("tile", &root);
        tile.transform.SetPosition({0, 0, float(row)});
        // Raw column 3 is lane 2, the ball's lane. The cell is tied to the group through this
        // entry, since the tile placed here is a child of the group's object.
        s.world->levelVisuals(3, row).Tile = &tile;
        s.engine.Frame();  // the group takes its tiles
        s.PlaceBall(0, float(row));
        if (c.value) {
            s.Obstacle(0, 2, row) = c.value;
            s.events->ObstacleCheck(5, row);
        } else {
            s.Ground(2, row) = 4;
            s.events->GroundCheck();
            EXPECT_TRUE(s.Playing(kFallingGroupSound));
            EXPECT_EQ(s.Ground(2, row), 1);
        }
        EXPECT_TRUE(group.started()) << int(c.value);
        EXPECT_EQ(group.point, row) << int(c.value);
        // Fifteen frames are a quarter of a second, by which time a pushed group must have come to
        // rest exactly one unit away in the arrow's direction.
        s.Frames(15);
        if (c.value) {
            EXPECT_NEAR(glm::length(root.transform.position() - c.moved), 0, 1e-4f) << int(c.value);
        } else {
            EXPECT_GT(root.transform.position().y, 0.4f);  // following shared curve 0, here a rising line
        }
    }
}

TEST_F(Checks, RandomLanes) {
    std::vector<std::string> log;
    // The listener lasts as long as this object, so it has to be kept in a variable until the log
    // has been read.
    Subscription listening = Log::MessageReceived().Subscribe(
        [&](const std::string& m, const std::string&, LogType) { log.push_back(m); });

    // A random jump pad drawn two lanes to the left of its origin cell.
    s.Ground(0, kRow) = 255;
    s.Ground(2, kRow) = 0;
    // The ball's own cell is a hole and the 255 lies in lane 0. The pad fires because the row
    // holds a 255 and the ball's lane carries the mark 2. The floor is then written into the
    // ball's lane, not over the 255.
    MainValues::randers[2][kRow] = 2;
    s.events->GroundCheck();
    EXPECT_EQ(s.events->isJumping, kJump);
    EXPECT_EQ(s.Ground(2, kRow), 1);
    EXPECT_TRUE(s.events->Safe);
    ASSERT_GE(log.size(), 2u);
    // The last two messages are the row's five marks, lane by lane, followed by the trigger line.
    // The size is asserted first because size() - 2 would wrap round on a shorter log.
    EXPECT_EQ(log[log.size() - 2], "0 0 2 0 0");
    EXPECT_EQ(log.back(), "Trig!!!!!!!!");

}

TEST_F(Checks, RandomGroundCarriesTheBallInItsSolidLanesOnly) {
    // Random ground stamps 254 over its 5 x 5 cells (clipped to the track); the lanes its look
    // shows as solid are marked in the random-lane map. The ball stands in the middle of a cell.
    struct Case {
        const char* name;
        int firstLane, lastLane;  // the lanes of the row that hold random ground
        std::array<int, 5> marks;
        int ball;                 // the ball's lane
        bool safe;
    };
    // A piece spans five lanes around its column, clipped to the track: in column 3 it would cover
    // lanes 1 to 5 and keeps 1 to 4. Its solid lanes move with it, hence marks in lanes 1 and 3.
    // The last case shows that a mark without a 254 in the cell carries nobody.
    const Case cases[] = {
        {"a solid lane", 0, 4, {1, 0, 1, 0, 1}, 2, true},
        {"a solid lane at the track's left edge", 0, 4, {1, 0, 1, 0, 1}, 0, true},
        {"a solid lane at the track's right edge", 0, 4, {1, 0, 1, 0, 1}, 4, true},
        {"an open lane", 0, 4, {1, 0, 1, 0, 1}, 1, false},
        {"the clipped left edge of a piece in column 3", 1, 4, {0, 1, 0, 1, 0}, 1, true},
        {"the clipped left edge of a piece in column 4", 2, 4, {0, 0, 1, 0, 1}, 2, true},
        {"every lane solid", 0, 4, {1, 1, 1, 1, 1}, 3, true},
        {"a marked hole beside random ground", 0, 3, {1, 0, 1, 0, 1}, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int row = kRow + 5;
        // All five lanes and marks are rewritten for each case, so no floor left by the previous
        // one remains.
        for (int lane = 0; lane < 5; ++lane) {
            s.Ground(lane, row) = lane >= c.firstLane && lane <= c.lastLane ? 254 : 0;
            MainValues::randers[size_t(lane)][size_t(row)] = c.marks[size_t(lane)];
        }
        s.events->Safe = true;
        s.PlaceBall(float(c.ball - 2), float(row));
        s.events->GroundCheck();
        EXPECT_EQ(s.events->Safe, c.safe);
        const bool onRandomGround = c.ball >= c.firstLane && c.ball <= c.lastLane;
        EXPECT_EQ(s.Ground(c.ball, row), c.safe ? 1 : onRandomGround ? 254 : 0) << "a solid lane becomes floor";
    }
}

}  // namespace
