// The argument texts of the configurable objects: what each grammar takes and refuses, and what
// the objects of a generated level do with a text they cannot read.
#include <gtest/gtest.h>

#include "objects/ArgText.h"
#include "objects/ButtonPlate.h"
#include "objects/DoorGate.h"
#include "objects/LaserBlock.h"
#include "objects/ObjectScene.h"
#include "objects/Turret.h"
#include "objects/TvGate.h"

using namespace velvane;
using velvane::test::LogCapture;

namespace {

// Whole structs are compared, so a value read into the wrong field fails too. In a laser item the
// letter after t or f sets the last flag: a is false and b is true, so "3_tb" becomes {3, true,
// true}.
TEST(ArgText, ReadsWhatThePanelsWrite) {
    EXPECT_EQ(ArgText::ReadLaser("2_ta/0_fa/3_tb"),
              (LaserArgs{{2, true, false}, {0, false, false}, {3, true, true}}));
    EXPECT_EQ(ArgText::ReadTurret("nt_3_4.5"), (TurretArgs{false, true, 3, 4.5f}));
    // The last part of a turret text is a float and may come in exponent form, so 1E-05 must not
    // be cut off at the E.
    EXPECT_EQ(ArgText::ReadTurret("if_0_1E-05"), (TurretArgs{true, false, 0, 1e-5f}));
    EXPECT_EQ(ArgText::ReadButton("bf_2"), (ButtonArgs{true, false, 2}));
    EXPECT_EQ(ArgText::ReadGate("2_f"), (GateArgs{2, false}));
    EXPECT_EQ(ArgText::ReadGate("-3_t"), (GateArgs{-3, true}));
    // "." separates the two whole numbers of an item: "-1.5" is one column left, five rows ahead.
    EXPECT_EQ(ArgText::ReadExtension("/-1.5_0.2//1.0"),
              (std::vector<ExtensionArgs>{{-1, 5, 0}, {0, 2, 0}, {1, 0, 2}}));
    // The third field of an item above is the index of its slash-separated list: "1.0" stands in
    // the third list and gets 2, while the empty second list adds nothing. A text with no items is
    // a valid empty list, which differs from a refused text.
    EXPECT_EQ(ArgText::ReadExtension("Nan"), std::vector<ExtensionArgs>{});
    EXPECT_EQ(ArgText::ReadExtension("anything///"), std::vector<ExtensionArgs>{});
}

TEST(ArgText, RefusesTextsOutsideTheGrammar) {
    // A laser text needs exactly three items. 99999999999 does not fit a 32-bit int, whose largest
    // value is 2147483647, and must be refused rather than wrapped.
    for (const char* t : {"", "n", "Nan", "2_ta/0_fa", "2_ta/0_fa/3_tb/1_ta", "x_ta/0_fa/3_tb", "2_tc/0_fa/3_tb",
                          "2_xa/0_fa/3_tb", "2_t/0_fa/3_tb", "2_taa/0_fa/3_tb", "2ta/0_fa/3_tb", "2_ta_1/0_fa/3_tb",
                          "99999999999_ta/0_fa/3_tb", "2 2_ta/0_fa/3_tb"})
        EXPECT_FALSE(ArgText::ReadLaser(t)) << t;
    // The standard float parsers accept "inf" and "nan", so the reader has to turn them down
    // itself.
    for (const char* t : {"", "nt", "nt_3", "nt_3_4.5_1", "xt_3_4.5", "nx_3_4.5", "ntt_3_4.5", "nt_a_4.5", "nt_3_4,5",
                          "nt_3_inf", "nt_3_nan", "nt__4.5"})
        EXPECT_FALSE(ArgText::ReadTurret(t)) << t;
    for (const char* t : {"", "at", "at_", "at_2_3", "ct_2", "ax_2", "a_2", "at_two"}) EXPECT_FALSE(ArgText::ReadButton(t)) << t;
    for (const char* t : {"", "2", "2_", "_t", "2_x", "2_tt", "2_t_1", "two_t"}) EXPECT_FALSE(ArgText::ReadGate(t)) << t;
    // An extension text with items needs three slashes: "/1.1" has one and "/1.1////" has five.
    for (const char* t : {"", "n", "/1.1", "/1.1////", "/1/1.2/", "/1.2.3//", "/x.1//", "/1._//", "/1.1_//"})
        EXPECT_FALSE(ArgText::ReadExtension(t)) << t;
}

class UnreadableTexts : public velvane::test::ObjectScene {};

TEST_F(UnreadableTexts, ObjectsReportTheirCellAndStartFromSafeDefaults) {
    struct Case {
        const char* cell;        // in column 2 of row 12
        const char* name;        // as the report names it
        // Expected for the empty text, which has too few parts; "it_x_3" has its three parts and
        // fails on the group alone.
        int turretErrors;        // "Enough arguments for Turret" as well
    };
    const Case cases[] = {
        {"1:66:n:n", "Laser block", 0},
        {"1:66:n:2_ta/0_fa", "Laser block", 0},
        {"1:64:n:", "Turret", 1},
        {"1:64:n:it_x_3", "Turret", 0},
        {"1:65:n:at", "Button", 0},
        {"1:238:n:Nan", "Button", 0},
        {"1:67:n:3_open", "Door gate", 0},
        {"1:224:n:t_3", "TV gate", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        // Made anew for each case and before the row is built, because the reports are counted
        // straight after the build.
        LogCapture log;
        BuildRow(12, std::string("1 1 ") + c.cell + " 1 1");
        EXPECT_EQ(log.Errors(std::string(c.name) + " at column 2, row 12: cannot read the argument text"), 1);
        EXPECT_EQ(log.Errors("Enough arguments for Turret, Argument: "), c.turretErrors);
        PlaceBall(12);
        Frames(90);
        // At gives null for a type that is not in the cell, so each case runs the branch of its
        // own object.
        if (auto* l = At<LaserBlock>(2, 12)) {
            EXPECT_FALSE(l->activeLeft || l->activeRight || l->activeFront);
            EXPECT_EQ(l->groupLeft + l->groupRight + l->groupFront, 0);
            // Column 2 is index 5 of the 11 cells. The block's own 5 is there and no beam code 6
            // beside it.
            EXPECT_EQ(ObstacleRow(12), (std::vector<int>{0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0}));
        }
        if (auto* t = At<Turret>(2, 12)) {
            EXPECT_FALSE(t->active);
            EXPECT_EQ(t->group, 0);
            EXPECT_FALSE(t->laser->activeSelf());
            EXPECT_EQ(ObstacleRow(12), (std::vector<int>{0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0}));
        }
        if (auto* b = At<ButtonPlate>(2, 12)) {
            EXPECT_EQ(b->groupID, 0);
            int heard = 0;
            Subscription listen = ButtonPlate::events.Subscribe([&](int, bool) { ++heard; });
            b->Trigger();
            EXPECT_EQ(heard, 0);
        }
        if (auto* d = At<DoorGate>(2, 12)) {
            EXPECT_FALSE(d->active);
            EXPECT_EQ(d->group, 0);
            // The door's posts stand at indexes 4 and 6; the passage between them, index 5, stays
            // open.
            EXPECT_EQ(ObstacleRow(12), (std::vector<int>{0, 0, 0, 0, 5, 0, 5, 0, 0, 0, 0})) << "posts only";
        }
        if (auto* tv = At<TvGate>(2, 12)) {
            EXPECT_FALSE(tv->active);
            EXPECT_EQ(ball->j(2, 5, 12), 0);
        }
    }
}

}  // namespace
