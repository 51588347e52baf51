// Laser blocks in generated levels: partners linked across at most three empty cells, side
// beams only between channels of one kind, the front beam on this block's channel alone, the
// codes under the beams, and re-linking after the block's tile group has moved.
#include <gtest/gtest.h>

#include "objects/LaserBlock.h"
#include "objects/ObjectScene.h"
#include "world/ManagerDynamicGroups.h"

using namespace velvane;

namespace {

constexpr int kRow = 10;

class LaserBlocks : public velvane::test::ObjectScene {
protected:
    static bool Shown(const Ref<SceneObject>& o) { return o && o->activeSelf(); }
    /// Beam objects shown between a left and a right block (either may show the pair's beam).
    static int SideBeams(const LaserBlock& l, const LaserBlock& r) { return Shown(l.laserRight) + Shown(r.laserLeft); }
};

TEST_F(LaserBlocks, PairsInARowJoinOnlyAcrossEmptyCellsAndBetweenOneKind) {
    struct Case {
        const char* name;
        std::string row;   // blocks in columns 1 and 3
        bool linked;
        bool beam;
    };
    const Case cases[] = {
        {"one kind", "0 1:66:n:0_fa/0_ta/0_fa 1 1:66:n:0_ta/0_fa/0_fa 0", true, true},
        {"kinds a and b", "0 1:66:n:0_fa/0_ta/0_fa 1 1:66:n:0_tb/0_fa/0_fa 0", true, false},
        {"both of kind b", "0 1:66:n:0_fa/0_tb/0_fa 1 1:66:n:0_tb/0_fa/0_fa 0", true, true},
        {"the partner's channel off", "0 1:66:n:0_fa/0_ta/0_fa 1 1:66:n:0_fa/0_fa/0_fa 0", true, false},
        {"a gem between them", "0 1:66:n:0_fa/0_ta/0_fa 1:100 1:66:n:0_ta/0_fa/0_fa 0", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildRow(kRow, c.row);
        Frames(2);
        auto* l = At<LaserBlock>(1, kRow);
        auto* r = At<LaserBlock>(3, kRow);
        ASSERT_TRUE(l && r);
        EXPECT_EQ(l->right.Get() == r, c.linked);
        EXPECT_EQ(r->left.Get() == l, c.linked);
        EXPECT_EQ(SideBeams(*l, *r), c.beam ? 1 : 0);
        EXPECT_EQ(Obstacle(1, kRow), 5);
        EXPECT_EQ(Obstacle(3, kRow), 5);
        EXPECT_EQ(Obstacle(2, kRow), c.beam ? 6 : 0);
        if (c.beam) {
            const Ref<SceneObject>& beam = Shown(l->laserRight) ? l->laserRight : r->laserLeft;
            EXPECT_FLOAT_EQ(beam->transform.localScale.z, 2);  // stretched to the partner
        }
        // Nothing else in the row, and no beam sideways out of the pair.
        EXPECT_EQ(Obstacle(0, kRow), 0);
        EXPECT_EQ(Obstacle(4, kRow), 0);
    }
}

TEST_F(LaserBlocks, PartnersLinkAcrossAtMostThreeEmptyCells) {
    // In a row: the two ends of the track.
    BuildRow(kRow, "1:66:n:0_fa/0_ta/0_fa 1 1 1 1:66:n:0_ta/0_fa/0_fa");
    Frames(2);
    ASSERT_EQ(At<LaserBlock>(0, kRow)->right.Get(), At<LaserBlock>(4, kRow));
    EXPECT_EQ(ObstacleRow(kRow), (std::vector<int>{0, 0, 0, 5, 6, 6, 6, 5, 0, 0, 0}));

    // In a column: a block four rows lower links as front and covers the three rows between,
    // even with every channel of its own off; five rows lower it does not link.
    struct Case {
        int gap;
        bool linked;
    };
    for (const Case c : {Case{4, true}, Case{5, false}, Case{1, true}}) {
        SCOPED_TRACE(c.gap);
        auto rows = Holes();
        rows[kRow] = "0 0 1:66:n:0_fa/0_fa/0_ta 0 0";
        rows[kRow - c.gap] = "0 0 1:66:n:0_fa/0_fa/0_fa 0 0";
        for (int r = kRow - c.gap + 1; r < kRow; ++r) rows[r] = "0 0 1 0 0";
        Build(rows);
        Frames(2);
        auto* upper = At<LaserBlock>(2, kRow);
        auto* lower = At<LaserBlock>(2, kRow - c.gap);
        ASSERT_TRUE(upper && lower);
        EXPECT_EQ(upper->front.Get() == lower, c.linked);
        EXPECT_EQ(lower->back.Get() == upper, c.linked);
        EXPECT_EQ(Shown(upper->laserFront), c.linked);
        if (c.linked) {
            EXPECT_FLOAT_EQ(upper->laserFront->transform.localScale.z, float(c.gap));
        }
        for (int r = kRow - c.gap + 1; r < kRow; ++r) EXPECT_EQ(Obstacle(2, r), c.linked ? 6 : 0) << "row " << r;
        EXPECT_EQ(Obstacle(2, kRow), 5);
        EXPECT_EQ(Obstacle(2, kRow - c.gap), 5);
    }
}

TEST_F(LaserBlocks, ABlockOfTheNextRowLinksBackWhenItIsCreatedLater) {
    // Rows beyond the first 40 are created one per frame as the marker advances.
    auto rows = Holes(60);
    rows[44] = "0 1:66:n:0_fa/0_fa/0_fa 0 0 0";
    rows[45] = "0 1 0 0 0";
    rows[46] = "0 1:66:n:0_fa/0_fa/0_ta 0 0 0";
    Build(rows);
    MoveProgressTo(45);
    Frames(12);
    auto* upper = At<LaserBlock>(1, 46);
    auto* lower = At<LaserBlock>(1, 44);
    ASSERT_TRUE(upper && lower);
    EXPECT_EQ(upper->front.Get(), lower);
    EXPECT_EQ(lower->back.Get(), upper);
    EXPECT_EQ(Obstacle(1, 45), 6);
}

TEST_F(LaserBlocks, ButtonGroupsSwitchEveryChannelOfTheirGroup) {
    // Left block: right channel of group 2; right block: left channel of group 2 and front of group 3.
    auto rows = Holes();
    rows[kRow] = "0 1:66:n:0_fa/2_ta/0_fa 1 1:66:n:2_ta/0_fa/3_ta 0";
    rows[kRow - 1] = "0 0 0 1 0";
    rows[kRow - 2] = "0 0 0 1:66:n:0_fa/0_fa/0_fa 0";
    Build(rows);
    Frames(2);
    auto* l = At<LaserBlock>(1, kRow);
    auto* r = At<LaserBlock>(3, kRow);
    ASSERT_EQ(Obstacle(2, kRow), 6);
    ASSERT_EQ(Obstacle(3, kRow - 1), 6);

    ButtonPlate::events.Invoke(2, false);
    EXPECT_FALSE(l->activeRight);
    EXPECT_FALSE(r->activeLeft);
    EXPECT_EQ(SideBeams(*l, *r), 0);
    EXPECT_EQ(Obstacle(2, kRow), 0);
    EXPECT_TRUE(Shown(r->laserFront)) << "group 3 is not touched";
    EXPECT_EQ(Obstacle(3, kRow - 1), 6);

    // On again: both channels of the pair come back together, one beam between them.
    ButtonPlate::events.Invoke(2, true);
    EXPECT_EQ(SideBeams(*l, *r), 1);
    EXPECT_EQ(Obstacle(2, kRow), 6);

    ButtonPlate::events.Invoke(3, false);
    EXPECT_FALSE(Shown(r->laserFront));
    EXPECT_EQ(Obstacle(3, kRow - 1), 0);
    EXPECT_EQ(Obstacle(3, kRow), 5) << "the block itself always blocks";
}

TEST_F(LaserBlocks, OneSideOnWithAnOffPartnerShowsTheBeamWhenThePartnerComesOn) {
    BuildRow(kRow, "0 1:66:n:0_fa/0_ta/0_fa 1 1:66:n:4_fa/0_fa/0_fa 0");
    Frames(2);
    auto* l = At<LaserBlock>(1, kRow);
    auto* r = At<LaserBlock>(3, kRow);
    EXPECT_EQ(Obstacle(2, kRow), 0);
    ButtonPlate::events.Invoke(4, true);
    EXPECT_EQ(SideBeams(*l, *r), 1);
    EXPECT_EQ(Obstacle(2, kRow), 6);
}

TEST_F(LaserBlocks, AMovingGroupTakesTheBlockAlongAndItLinksAgainAtRest) {
    // The block at column 3 stands on a one-cell mover group; column 2 is free to move into.
    BuildRow(kRow, "1:66:n:0_fa/0_ta/0_fa 1 0 12:66:n:0_ta/0_fa/0_fa 0");
    Frames(2);
    auto* fixed = At<LaserBlock>(0, kRow);
    Ref<LaserBlock> moving = At<LaserBlock>(3, kRow);
    ASSERT_TRUE(fixed && moving);
    ASSERT_EQ(ObstacleRow(kRow), (std::vector<int>{0, 0, 0, 5, 6, 6, 5, 0, 0, 0, 0}));

    auto* group = generator->levelVisuals(4, kRow).Tile->GetComponentInParent<ManagerDynamicGroups>();
    ASSERT_NE(group, nullptr);
    group->TriggerGroup(-1, 0, ball, kRow - 1, 0);
    engine.Frame();
    // While it glides: its cell and its beam are gone.
    EXPECT_EQ(ObstacleRow(kRow), (std::vector<int>{0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(fixed->right);
    Frames(30);
    ASSERT_TRUE(moving);
    EXPECT_EQ(moving->x, 2);
    EXPECT_EQ(fixed->right.Get(), moving.Get());
    EXPECT_EQ(moving->left.Get(), fixed);
    EXPECT_EQ(ObstacleRow(kRow), (std::vector<int>{0, 0, 0, 5, 6, 5, 0, 0, 0, 0, 0}));
    EXPECT_EQ(SideBeams(*fixed, *moving), 1);
    const Ref<SceneObject>& beam = Shown(fixed->laserRight) ? fixed->laserRight : moving->laserLeft;
    EXPECT_FLOAT_EQ(beam->transform.localScale.z, 2);
}

}  // namespace
