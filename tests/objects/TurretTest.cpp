// Turrets in generated levels: the pop-up at the trigger range, the beam to the edge or to a
// facing partner, the partner delegation, obstruction, and the head's bounce easing.
#include <gtest/gtest.h>

#include "objects/DropEasing.h"
#include "objects/ObjectScene.h"
#include "objects/Turret.h"
#include "world/ManagerDynamicGroups.h"

using namespace velvane;

namespace {

constexpr int kRow = 12;

TEST(DropEasing, ApproachesThenBouncesBackTowardsTheStart) {
    const DropEasing e(0.5f, 25, 9, 0.08f);
    // First bounce: speed 1.875, 0.15 s long, top 0.0703125 below the end at 0.075 s; the second
    // keeps half the speed: 0.075 s long, top 0.017578125 below.
    struct Case {
        float tm, value;
    };
    const Case cases[] = {{-1, 0},          {0, 0},
                          {0.04f, 0.15f},   {0.08f, 0.3f},
                          {0.155f, 0.3f - 0.0703125f},
                          {0.23f, 0.3f},    {0.2675f, 0.3f - 0.017578125f},
                          {0.305f, 0.3f},   {0.5f, 0.3f},
                          {10, 0.3f}};
    for (const Case& c : cases) EXPECT_NEAR(e.GetAnimationEasing(0, 0.3f, c.tm), c.value, 1e-5f) << c.tm;

    // The bounce limit: with nMax 2 only the first bounce plays.
    const DropEasing once(0.5f, 25, 2, 0.08f);
    EXPECT_NEAR(once.GetAnimationEasing(0, 0.3f, 0.155f), 0.3f - 0.0703125f, 1e-5f);
    EXPECT_NEAR(once.GetAnimationEasing(0, 0.3f, 0.2675f), 0.3f, 1e-6f);
    // Same start and end: no bounce at all.
    EXPECT_FLOAT_EQ(e.GetAnimationEasing(2, 2, 0.1f), 2);
    // SetValues replaces all four.
    DropEasing changed = e;
    changed.SetValues(0.7f, 5000, 4, 1);
    EXPECT_FLOAT_EQ(changed.elasticity, 0.7f);
    EXPECT_FLOAT_EQ(changed.gravity, 5000);
    EXPECT_FLOAT_EQ(changed.nMax, 4);
    EXPECT_FLOAT_EQ(changed.distancing, 1);
    EXPECT_NEAR(changed.GetAnimationEasing(0, 420, 0.5f), 210, 1e-3f);
}

class Turrets : public velvane::test::ObjectScene {
protected:
    static bool BeamShown(const Turret& t) { return t.laser && t.laser->activeSelf(); }
    /// Runs frames until the ball at `z` has set off every turret in range and the pop-ups ended.
    void BallAt(float z) {
        PlaceBall(z);
        Frames(90);
    }
};

TEST_F(Turrets, PopUpAtTheTriggerRange) {
    struct Case {
        const char* args;
        float notYet, inRange;  // ball positions
    };
    for (const Case c : {Case{"nt_0_0", kRow - 0.01f, kRow}, Case{"nt_0_4.5", kRow - 4.51f, kRow - 4.5f}}) {
        SCOPED_TRACE(c.args);
        BuildRow(kRow, std::string("1 1 1:64:n:") + c.args + " 1 1");
        auto* t = At<Turret>(2, kRow);
        ASSERT_NE(t, nullptr);
        const glm::vec3 hidden = t->turretHead->transform.localPosition;
        BallAt(c.notYet);
        EXPECT_FALSE(t->ready);
        EXPECT_EQ(t->turretHead->transform.localPosition, hidden);
        EXPECT_EQ(Obstacle(2, kRow), 0);

        PlaceBall(c.inRange);
        engine.Frame();
        // The head jumps out 0.3 along its pivot's z and drops onto its rest in 0.08 s.
        EXPECT_NEAR(t->turretHead->transform.localPosition.z, 0.3f - 0.3f / 0.08f / 60, 1e-4f);
        Frames(4);
        EXPECT_FALSE(t->ready) << "0.083 s into the pop-up";
        engine.Frame();
        EXPECT_TRUE(t->ready);
        EXPECT_EQ(Obstacle(2, kRow), 5);
        Frames(5);
        EXPECT_GT(t->turretHead->transform.localPosition.z, 0) << "bouncing";
        Frames(70);
        EXPECT_EQ(t->turretHead->transform.localPosition, glm::vec3(0));
    }
}

TEST_F(Turrets, ASingleTurretFiresToTheEdgeOfTheMap) {
    struct Case {
        const char* row;
        int column;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"1 1 1:64:n:nt_0_0 1 1", 2, {6, 6, 6, 6, 6, 5, 0, 0, 0, 0, 0}},
        {"1 1:64:n:it_0_0 1 1 1", 1, {0, 0, 0, 0, 5, 6, 6, 6, 6, 6, 6}},
        {"1:64:n:nt_0_0 1 1 1 1", 0, {6, 6, 6, 5, 0, 0, 0, 0, 0, 0, 0}},
        {"1 1 1:64:n:nf_0_0 1 1", 2, {0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        BuildRow(kRow, c.row);
        auto* t = At<Turret>(c.column, kRow);
        ASSERT_NE(t, nullptr);
        BallAt(kRow);
        EXPECT_EQ(ObstacleRow(kRow), c.codes);
        EXPECT_EQ(BeamShown(*t), t->active);
        EXPECT_FLOAT_EQ(t->laser->transform.localScale.z, Turret::kOpenDistance);
    }
}

TEST_F(Turrets, AnythingElseOnTheFiringSideKeepsTheBeamOffForGood) {
    BuildRow(kRow, "1 1:100 1 1:64:n:nt_1_0 1");
    auto* t = At<Turret>(3, kRow);
    BallAt(kRow);
    EXPECT_TRUE(t->obstructed);
    EXPECT_FALSE(BeamShown(*t));
    ButtonPlate::events.Invoke(1, true);
    EXPECT_FALSE(BeamShown(*t));
    EXPECT_EQ(ObstacleRow(kRow), (std::vector<int>{0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0})) << "still an obstacle";
    // A turret facing the same way is in the way just as well.
    BuildRow(kRow, "1 1:64:n:nt_0_0 1 1:64:n:nt_0_0 1");
    BallAt(kRow);
    EXPECT_TRUE(At<Turret>(3, kRow)->obstructed);
    EXPECT_FALSE(At<Turret>(1, kRow)->obstructed);
    EXPECT_EQ(ObstacleRow(kRow), (std::vector<int>{6, 6, 6, 6, 5, 0, 5, 0, 0, 0, 0}));
}

TEST_F(Turrets, FacingTurretsShareOneBeam) {
    // Left one mirrored (fires right) of group 1, right one of group 2, three cells apart.
    struct Case {
        const char* name;
        const char* left;
        const char* right;
        bool beam;
    };
    const Case cases[] = {
        {"both on", "it_1_0", "nt_2_0", true},
        {"the right one off", "it_1_0", "nf_2_0", false},
        {"the left one off", "if_1_0", "nt_2_0", false},
    };
    const std::vector<int> between{0, 0, 0, 5, 6, 6, 6, 5, 0, 0, 0};
    const std::vector<int> quiet{0, 0, 0, 5, 0, 0, 0, 5, 0, 0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildRow(kRow, std::string("1:64:n:") + c.left + " 1 1 1 1:64:n:" + c.right);
        auto* l = At<Turret>(0, kRow);
        auto* r = At<Turret>(4, kRow);
        BallAt(kRow);
        ASSERT_EQ(l->front.Get(), r);
        ASSERT_EQ(r->front.Get(), l);
        EXPECT_FLOAT_EQ(l->distance, 4);
        EXPECT_EQ(BeamShown(*l) + BeamShown(*r), c.beam ? 1 : 0);
        EXPECT_EQ(ObstacleRow(kRow), c.beam ? between : quiet);
        if (!c.beam) continue;
        const Turret& shower = BeamShown(*l) ? *l : *r;
        EXPECT_FLOAT_EQ(shower.laser->transform.localScale.z, 4);

        // Switching the left one off hides the beam, though the right one stays on ...
        ButtonPlate::events.Invoke(1, false);
        EXPECT_EQ(BeamShown(*l) + BeamShown(*r), 0);
        EXPECT_TRUE(r->active);
        EXPECT_EQ(ObstacleRow(kRow), quiet);
        // ... and on again brings it back; the right one off takes it away as well.
        ButtonPlate::events.Invoke(1, true);
        EXPECT_EQ(BeamShown(*l) + BeamShown(*r), 1);
        EXPECT_EQ(ObstacleRow(kRow), between);
        ButtonPlate::events.Invoke(2, false);
        EXPECT_EQ(BeamShown(*l) + BeamShown(*r), 0);
        EXPECT_EQ(ObstacleRow(kRow), quiet);
    }
}

TEST_F(Turrets, ASignalBeforeThePopUpIsShownWhenItPopsUp) {
    BuildRow(kRow, "1 1 1:64:n:nf_3_0 1 1");
    auto* t = At<Turret>(2, kRow);
    Frames(3);
    ButtonPlate::events.Invoke(3, true);
    EXPECT_TRUE(t->active);
    EXPECT_FALSE(BeamShown(*t)) << "not ready yet";
    EXPECT_EQ(Obstacle(1, kRow), 0);
    BallAt(kRow);
    EXPECT_TRUE(BeamShown(*t));
    EXPECT_EQ(Obstacle(1, kRow), 6);
}

TEST_F(Turrets, AMirroredTurretIsTurnedAndFiresRight) {
    BuildRow(kRow, "1 1 1:64:n:it_0_0 1 1");
    auto* t = At<Turret>(2, kRow);
    EXPECT_EQ(t->transform().localScale, glm::vec3(-1, 1, 1));
    BallAt(kRow);
    // The beam points along +x in the world.
    const glm::vec3 along = t->laser->transform.TransformPoint({0, 0, 1}) - t->laser->transform.position();
    EXPECT_GT(along.x, 0);
    EXPECT_EQ(ObstacleRow(kRow), (std::vector<int>{0, 0, 0, 0, 0, 5, 6, 6, 6, 6, 6}));
}

TEST_F(Turrets, AMovingGroupTakesTheTurretAlongAndItsBeamFollows) {
    struct Case {
        const char* name;
        std::string row;
        int column;  // of the turret on the mover tile (12)
        int dx, dz;
        std::vector<int> oldRow, newRow;  // codes after the move, in the turret's old and new row
    };
    const Case cases[] = {
        {"alone, one column left", "1 1 0 12:64:n:nt_0_0 1", 3, -1, 0,
         {6, 6, 6, 6, 6, 5, 0, 0, 0, 0, 0}, {6, 6, 6, 6, 6, 5, 0, 0, 0, 0, 0}},
        {"alone, one column right", "1 1 12:64:n:nt_0_0 0 1", 2, 1, 0,
         {6, 6, 6, 6, 6, 6, 5, 0, 0, 0, 0}, {6, 6, 6, 6, 6, 6, 5, 0, 0, 0, 0}},
        // The pair parts: each one fires to the edge of its own row afterwards.
        {"leaving its partner's row", "1:64:n:it_1_0 1 1 1 12:64:n:nt_2_0", 4, 0, 1,
         {0, 0, 0, 5, 6, 6, 6, 6, 6, 6, 6}, {6, 6, 6, 6, 6, 6, 6, 5, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildRow(kRow, c.row);
        BallAt(kRow);
        const int column = c.column;
        Ref<Turret> moving = At<Turret>(column, kRow);
        ASSERT_TRUE(moving);
        auto* group = generator->levelVisuals(VisualsColumn(column), kRow).Tile->GetComponentInParent<ManagerDynamicGroups>();
        ASSERT_NE(group, nullptr);
        group->TriggerGroup(c.dx, c.dz, ball, kRow - 1, 0);
        Frames(40);
        ASSERT_TRUE(moving);
        EXPECT_EQ(moving->x, column + c.dx);
        EXPECT_EQ(moving->z, kRow + c.dz);
        EXPECT_FALSE(moving->front);
        EXPECT_EQ(ObstacleRow(kRow), c.oldRow);
        EXPECT_EQ(ObstacleRow(kRow + c.dz), c.newRow);
        EXPECT_TRUE(BeamShown(*moving));
        EXPECT_FLOAT_EQ(moving->laser->transform.localScale.z, Turret::kOpenDistance);
    }
}

}  // namespace
