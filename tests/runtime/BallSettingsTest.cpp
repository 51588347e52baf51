// Layer tables, the ball's defaults and its curves as authored in the assets.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "runtime/BallSettings.h"

using namespace velvane;

namespace {

// Pins down the numbers that the ball's motions are built on: height layers per row, default
// distances and heights, and the motion curves. LayerTables::At takes a table and a row count and
// clamps the row, so -3 reads the first entry and 9 in the jump table reads the last.
// ReadBallCurves takes parsed JSON and fills a BallSettings in place, curve by curve. The last
// test runs the real asset file through that same path and checks the points where a wrong curve
// would leave the ball in the air, shrunk or tilted.
TEST(LayerTables, GiveTheLayerPerRowTravelledClampedAtBothEnds) {
    struct Case {
        const char* motion;
        std::span<const std::uint8_t> table;
        int rows;
        std::uint8_t layer;
    };
    const Case cases[] = {
        {"jump take-off", LayerTables::jump, 0, 1},       {"jump top", LayerTables::jump, 2, 2},
        {"jump landing", LayerTables::jump, 4, 0},        {"jump beyond", LayerTables::jump, 9, 0},
        {"before take-off", LayerTables::jump, -3, 1},    {"super jump", LayerTables::superJump, 6, 2},
        {"super jump late", LayerTables::superJump, 7, 1}, {"super jump end", LayerTables::superJump, 10, 0},
        {"invisible super jump", LayerTables::superJumpInvisible, 6, 1},
        {"fly climb", LayerTables::fly, 1, 1},           {"fly high", LayerTables::fly, 33, 2},
        {"fly landing", LayerTables::fly, 34, 0},        {"fly beyond", LayerTables::fly, 40, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(LayerTables::At(c.table, c.rows), c.layer) << c.motion;
    // Rows 0 to 34, one for each unit of the fly's default distance of 35.
    EXPECT_EQ(LayerTables::fly.size(), 35u);
}

// The frame loop tests count on these distances: a jump from row 10 ends at 10 + 4 = 14, a fly
// from there at 45.
TEST(BallSettings, DefaultsAndFootprint) {
    const BallSettings b;
    EXPECT_EQ(b.jumpHeight, 2);
    EXPECT_EQ(b.jumpDistance, 4);
    EXPECT_EQ(b.jumpDistanceSuper, 11);
    EXPECT_EQ(b.jumpDistanceFly, 35);
    EXPECT_EQ(b.smalljumpDistance, 2);
    EXPECT_EQ(b.smalljumpHeight, 1);
    EXPECT_EQ(b.yinxingDistance, 18);
    EXPECT_EQ(b.qingxieDistance, 51);
    EXPECT_EQ(GroundFunctionSettings{}.size, glm::vec2(0.2f, 0.2f));
}

TEST(ReadBallCurves, ReadsNamedCurvesAndKeepsTheOthers) {
    BallSettings b;
    // A value the JSON does not mention, to show that reading leaves absent curves alone.
    b.flyMotion = AnimationCurve::Constant(0, 1, 7);
    ReadBallCurves(nlohmann::json::parse(R"({"curves": [], "ball": {"jumpMotion": {"keys": [[0, 0, 0, 0], [1, 3, 0, 0]]}}})"), b);
    EXPECT_FLOAT_EQ(b.jumpMotion.Evaluate(1), 3);
    EXPECT_FLOAT_EQ(b.flyMotion.Evaluate(0.5f), 7);
}

TEST(ReadBallCurves, RefusesAFileWithoutBallCurvesOrWithBrokenKeys) {
    BallSettings b;
    EXPECT_THROW(ReadBallCurves(nlohmann::json::parse(R"({"curves": []})"), b), std::invalid_argument);
    try {
        ReadBallCurves(nlohmann::json::parse(R"({"ball": {"qingxieMotion": {"keys": [[0, "x"]]}}})"), b);
        // Reached only if nothing was thrown; without it an accepted bad key would pass unnoticed.
        FAIL() << "accepted a broken key";
    } catch (const std::invalid_argument& e) {
        // The message has to name the curve, so that a broken entry can be found in the file.
        EXPECT_NE(std::string(e.what()).find("qingxieMotion"), std::string::npos) << e.what();
    }
}

TEST(ReadBallCurves, TheAuthoredCurvesLandTheBallAndRestoreItsSize) {
    std::ifstream in(std::string(VELVANE_ASSETS) + "/curves.json");
    // Stops here if the file cannot be opened, before empty text reaches the parser.
    ASSERT_TRUE(in) << "assets/curves.json";
    std::stringstream text;
    text << in.rdbuf();
    BallSettings b;
    ReadBallCurves(nlohmann::json::parse(text.str()), b);
    // These curves are multiplied into a height, so a value other than 0 at either end would make
    // the ball jump at take-off or landing.
    for (const AnimationCurve* jump : {&b.jumpMotion, &b.smalljumpMotion, &b.flyMotion}) {
        ASSERT_GE(jump->Length(), 2u);
        EXPECT_FLOAT_EQ(jump->Evaluate(0), 0);
        EXPECT_FLOAT_EQ(jump->Evaluate(1), 0);
        EXPECT_GT(jump->Evaluate(0.5f), 0.5f);  // it does leave the ground
    }
    // This curve scales the ball's body: 1 at the end gives back the full size, and less than 1
    // halfway shrinks it.
    EXPECT_FLOAT_EQ(b.yinxingMotion.Evaluate(1), 1);
    EXPECT_LT(b.yinxingMotion.Evaluate(0.5f), 1);
    // The tilt starts and ends level (curve 1) and rolls fully in between (curve 0).
    EXPECT_FLOAT_EQ(b.qingxieMotion.Evaluate(0), 1);
    EXPECT_FLOAT_EQ(b.qingxieMotion.Evaluate(1), 1);
    EXPECT_FLOAT_EQ(b.qingxieMotion.Evaluate(0.5f), 0);
}

}  // namespace
