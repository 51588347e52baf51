// Buttons and gates in generated levels: the button signal reaching laser channels, turrets and
// gates of its group at once, the last signal winning, a button pressing only once, and the
// cells each gate writes.
#include <gtest/gtest.h>

#include "objects/ButtonPlate.h"
#include "objects/DoorGate.h"
#include "objects/LaserBlock.h"
#include "objects/ObjectScene.h"
#include "objects/Turret.h"
#include "objects/TvGate.h"

using namespace velvane;

namespace {

constexpr int kRow = 12;

class ButtonsAndGates : public velvane::test::ObjectScene {
protected:
    static bool Shown(const Ref<SceneObject>& o) { return o && o->activeSelf(); }
    /// Everything of groups 3 and 4 switched on, the button rows ahead of them.
    void BuildGroups(const std::string& buttonRow, const std::string& secondButtonRow = "0 0 0 0 0") {
        auto rows = Holes();
        rows[4] = buttonRow;
        rows[5] = secondButtonRow;
        rows[kRow] = "1:67:n:3_t 1 1:66:n:0_fa/3_ta/0_fa 1 1:66:n:3_ta/0_fa/0_fa";
        rows[kRow + 2] = "1 1 1:64:n:nt_3_0 1 1";
        rows[kRow + 4] = "1 1:224:n:3_t 1 1:67:n:4_t 1";
        Build(rows);
        PlaceBall(kRow + 2);
        Frames(90);  // linked, popped up
        door = At<DoorGate>(0, kRow);
        otherDoor = At<DoorGate>(3, kRow + 4);
        left = At<LaserBlock>(2, kRow);
        right = At<LaserBlock>(4, kRow);
        turret = At<Turret>(2, kRow + 2);
        tv = At<TvGate>(1, kRow + 4);
        ASSERT_TRUE(door && otherDoor && left && right && turret && tv);
    }
    /// Group 3 as the objects show it and as the maps hold it: on (closed, present) or off.
    void ExpectGroup3(bool on) {
        EXPECT_EQ(door->active, on);
        EXPECT_EQ(Shown(door->LaserIndicator), on);
        EXPECT_EQ(Obstacle(0, kRow), on ? 5 : 0) << "door passage";
        EXPECT_EQ(Obstacle(3, kRow), on ? 6 : 0) << "laser beam";
        EXPECT_EQ(Shown(left->laserRight) + Shown(right->laserLeft), on ? 1 : 0);
        EXPECT_EQ(turret->active, on);
        EXPECT_EQ(Obstacle(0, kRow + 2), on ? 6 : 0) << "turret beam";
        EXPECT_EQ(tv->active, on);
        EXPECT_EQ(Obstacle(2, 1, kRow + 4), on ? 5 : 0) << "TV";
        // Group 4 is left alone.
        EXPECT_TRUE(otherDoor->active);
        EXPECT_EQ(Obstacle(3, kRow + 4), 5);
    }
    ButtonPlate* Button(int row, int column = 1) { return At<ButtonPlate>(column, row); }

    DoorGate *door = nullptr, *otherDoor = nullptr;
    LaserBlock *left = nullptr, *right = nullptr;
    Turret* turret = nullptr;
    TvGate* tv = nullptr;
};

TEST_F(ButtonsAndGates, AButtonSwitchesEveryObjectOfItsGroupAtOnce) {
    BuildGroups("1 1:65:n:af_3 1 1 1");
    ExpectGroup3(true);
    Button(4)->Trigger();  // as the ball does when it rolls onto it
    ExpectGroup3(false);
}

TEST_F(ButtonsAndGates, TheLastButtonPressedWins) {
    BuildGroups("1 1:65:n:af_3 1 1 1", "1 1:238:n:bt_3 1 1 1");
    Button(4)->Trigger();
    ExpectGroup3(false);
    Button(5)->Trigger();
    ExpectGroup3(true);
    // A button pressed again sends nothing.
    Button(4)->Trigger();
    ExpectGroup3(true);
}

TEST_F(ButtonsAndGates, AButtonClicksOnceAndShowsItsPressedLook) {
    struct Case {
        const char* args;
        bool second;
    };
    for (const Case c : {Case{"at_2", false}, Case{"bt_2", true}}) {
        SCOPED_TRACE(c.args);
        BuildRow(4, std::string("1 1:65:n:") + c.args + " 1 1 1");
        ButtonPlate* b = Button(4);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(Shown(b->triggerA), !c.second);
        EXPECT_EQ(Shown(b->triggerB), c.second);
        int heard = 0;
        Subscription listen = ButtonPlate::events.Subscribe([&](int group, bool value) {
            ++heard;
            EXPECT_EQ(group, 2);
            EXPECT_TRUE(value);
        });
        b->Trigger();
        b->Trigger();
        EXPECT_EQ(heard, 1);
        EXPECT_TRUE(b->used);
        EXPECT_FALSE(Shown(b->triggerA));
        EXPECT_FALSE(Shown(b->triggerB));
        EXPECT_EQ(Shown(b->triggeredA), !c.second);
        EXPECT_EQ(Shown(b->triggeredB), c.second);
    }
}

TEST_F(ButtonsAndGates, GroupZeroIsReachedByNoButton) {
    auto rows = Holes();
    rows[4] = "1 1:65:n:af_0 1 1 1";
    rows[kRow] = "0 1:66:n:0_fa/0_ta/0_fa 1 1:66:n:0_ta/0_fa/0_fa 0";
    Build(rows);
    Frames(2);
    int heard = 0;
    Subscription listen = ButtonPlate::events.Subscribe([&](int, bool) { ++heard; });
    Button(4)->Trigger();
    EXPECT_TRUE(Button(4)->used) << "it still clicks";
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(Obstacle(2, kRow), 6);
}

TEST_F(ButtonsAndGates, GatesWriteTheirOwnCellsAndLayers) {
    struct Case {
        const char* row;
        std::vector<int> ground, highAir;  // obstacle-map layers 0 and 2 of the row
    };
    const Case cases[] = {
        {"1:67:n:2_t 1 1 1 1", {0, 0, 5, 5, 5, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"1 1 1 1 1:67:n:2_f", {0, 0, 0, 0, 0, 0, 5, 0, 5, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"1 1 1:224:n:2_t 1 1", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0}},
        {"1 1 1:224:n:2_f 1 1", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        BuildRow(kRow, c.row);
        EXPECT_EQ(ObstacleRow(kRow), std::vector<int>(11, 0)) << "not before the next frame";
        engine.Frame();
        std::vector<int> high;
        for (int m = 0; m < 11; ++m) high.push_back(ball->j(2, m, kRow));
        EXPECT_EQ(ObstacleRow(kRow), c.ground);
        EXPECT_EQ(high, c.highAir);
        for (int m = 0; m < 11; ++m) EXPECT_EQ(ball->j(1, m, kRow), 0);
    }
    // The TV shows while present.
    BuildRow(kRow, "1 1 1:224:n:2_f 1 1");
    engine.Frame();
    auto* tvGate = At<TvGate>(2, kRow);
    EXPECT_FALSE(Shown(tvGate->TvModel));
    ButtonPlate::events.Invoke(2, true);
    EXPECT_TRUE(Shown(tvGate->TvModel));
    EXPECT_EQ(Obstacle(2, 2, kRow), 5);
}

TEST_F(ButtonsAndGates, ObjectsGeneratedLaterStartInTheStateTheirButtonLeft) {
    // Rows beyond the first 40 are built only as the marker advances, after the signal went:
    // they take the state the pressed button left their group in, not that of their text.
    constexpr int kLate = 50;
    struct Case {
        const char* name;
        const char* button;
        std::string lateRow;
        int layer, column;  // the cell the group decides
        int code;           // its code once the late row is built
    };
    const Case cases[] = {
        {"door opened", "af_3", "1 1 1:67:n:3_t 1 1", 0, 2, 0},
        {"door closed", "at_3", "1 1 1:67:n:3_f 1 1", 0, 2, 5},
        {"door of another group", "af_4", "1 1 1:67:n:3_t 1 1", 0, 2, 5},
        {"TV made present", "at_3", "1 1 1:224:n:3_f 1 1", 2, 2, 5},
        {"laser channels switched off", "af_3", "1 1:66:n:0_fa/3_ta/0_fa 1 1:66:n:3_ta/0_fa/0_fa 1", 0, 2, 0},
        {"laser channels switched on", "at_3", "1 1:66:n:0_fa/3_fa/0_fa 1 1:66:n:3_fa/0_fa/0_fa 1", 0, 2, 6},
        {"a laser channel of another group", "af_3", "1 1:66:n:0_fa/4_ta/0_fa 1 1:66:n:4_ta/0_fa/0_fa 1", 0, 2, 6},
        {"turret switched off", "af_3", "1 1 1 1 1:64:n:nt_3_30", 0, 2, 0},
        {"turret switched on", "at_3", "1 1 1 1 1:64:n:nf_3_30", 0, 2, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto rows = Holes(60);
        rows[4] = std::string("1 1:65:n:") + c.button + " 1 1 1";
        rows[kLate] = c.lateRow;
        Build(rows);
        Button(4)->Trigger();
        PlaceBall(kLate - 1);  // within the turret's range
        MoveProgressTo(kLate);
        Frames(90);  // built, linked, popped up
        EXPECT_EQ(Obstacle(c.layer, c.column, kLate), c.code);
    }
}

TEST_F(ButtonsAndGates, ANewRunForgetsThePressedButtons) {
    auto rows = Holes(60);
    rows[4] = "1 1:65:n:af_3 1 1 1";
    rows[50] = "1:67:n:3_t 1 1 1 1";
    Build(rows);
    Button(4)->Trigger();
    generator->Restart();
    MoveProgressTo(50);
    Frames(20);
    auto* late = At<DoorGate>(0, 50);
    ASSERT_NE(late, nullptr);
    EXPECT_TRUE(late->active);
    EXPECT_EQ(Obstacle(0, 50), 5);
}

}  // namespace
