/*
 * Checks AnimationCurve, a piecewise cubic Hermite curve, at points worked out by hand, and then
 * its conversion to and from JSON. A key is given as time, value, in tangent and out tangent, and
 * a segment uses the left key's out tangent and the right key's in tangent. Whether a curve comes
 * from a list, AddKey, a factory or JSON, it is read back through Evaluate, so key order, held
 * ends and infinite step tangents show in the values.
 */
#include "platform/AnimationCurve.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace velvane {
namespace {

constexpr float inf = std::numeric_limits<float>::infinity();

struct Sample {
    float t;
    float value;
};

void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples) {
    for (const auto& s : samples) EXPECT_NEAR(curve.Evaluate(s.t), s.value, 1e-5f) << "at t = " << s.t;
}

// With flat tangents the cubic at s = 0.25 is 3 * 0.0625 - 2 * 0.015625 = 0.15625; later tests
// reuse this figure to recognise an eased segment.
TEST(AnimationCurve, FlatTangentsGiveSmoothstep) {
    AnimationCurve curve{{0, 0, 0, 0}, {1, 1, 0, 0}};
    ExpectSamples(curve, {{0, 0}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {1, 1}});
}

TEST(AnimationCurve, UnitTangentsGiveAStraightLine) {
    AnimationCurve curve{{0, 0, 1, 1}, {1, 1, 1, 1}};
    ExpectSamples(curve, {{0.1f, 0.1f}, {0.3f, 0.3f}, {0.5f, 0.5f}, {0.9f, 0.9f}});
}

TEST(AnimationCurve, UsesLeftOutAndRightInTangentScaledBySegmentLength) {
    // The unused tangents (left in, right out) are wild so that using them shows.
    AnimationCurve unit{{0, 0, 100, 2}, {1, 0, -2, -100}};
    // Tangents are slopes per unit of time, so the segment length multiplies them: the unit curve
    // reaches 0.5 at its middle, this one 1.
    AnimationCurve twoLong{{0, 0, 100, 2}, {2, 0, -2, -100}};
    // Hermite at s = 0.5: h10 = 0.125, h11 = -0.125.
    EXPECT_NEAR(unit.Evaluate(0.5f), 0.125f * 2 + -0.125f * -2, 1e-6f);
    EXPECT_NEAR(twoLong.Evaluate(1.0f), (0.125f * 2 + -0.125f * -2) * 2, 1e-6f);
    // Scaled flat segment: same shape stretched.
    AnimationCurve stretched{{0, 0, 0, 0}, {2, 2, 0, 0}};
    // t = 0.5 is s = 0.25 of a segment of length 2, hence 2 * 0.15625.
    EXPECT_NEAR(stretched.Evaluate(0.5f), 0.3125f, 1e-6f);
}

TEST(AnimationCurve, PassesThroughInteriorKeys) {
    AnimationCurve curve{{0, 0, 0, 5}, {1, 3, -7, 9}, {3, -1, 2, 0}};
    ExpectSamples(curve, {{0, 0}, {1, 3}, {3, -1}});
    // Second segment at its middle, tangents 9 and 2 over a length of 2.
    EXPECT_NEAR(curve.Evaluate(2.0f), 0.5f * 3 + 0.125f * 9 * 2 + 0.5f * -1 + -0.125f * 2 * 2, 1e-5f);
}

TEST(AnimationCurve, HoldsEndValuesOutsideItsRange) {
    AnimationCurve curve{{1, 2, 5, 5}, {3, 7, 5, 5}};
    // The tangents of 5 must not extrapolate: just before the first key the value is already
    // exactly its 2.
    ExpectSamples(curve, {{-10, 2}, {0.999f, 2}, {3.001f, 7}, {1e9f, 7}, {-inf, 2}, {inf, 7}});
    // NaN fails every ordered comparison, so a key search needs a defined outcome for it: the
    // first key's value.
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 2.0f);
}

TEST(AnimationCurve, EmptyIsZeroAndSingleKeyIsConstant) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    AnimationCurve one{{2, 4.5f, 1, 1}};
    ExpectSamples(one, {{-1, 4.5f}, {2, 4.5f}, {10, 4.5f}});
}

TEST(AnimationCurve, InfiniteTangentHoldsLeftValueUntilNextKey) {
    // One infinite tangent on either side of the segment, of either sign, is enough to turn it
    // into a step.
    AnimationCurve outStep{{0, 1, 0, inf}, {1, 5, 0, 0}};
    AnimationCurve inStep{{0, 1, 0, 0}, {1, 5, -inf, 0}};
    for (const auto* curve : {&outStep, &inStep}) {
        ExpectSamples(*curve, {{0, 1}, {0.5f, 1}, {0.999f, 1}, {1, 5}, {2, 5}});
    }
}

TEST(AnimationCurve, KeysAreSortedWhateverTheInsertionOrder) {
    AnimationCurve curve;
    // AddKey returns the index after sorting, so the key at time 0 also gets 0 and pushes this one
    // up.
    EXPECT_EQ(curve.AddKey(1, 1), 0u);
    EXPECT_EQ(curve.AddKey(0, 0), 0u);
    EXPECT_EQ(curve.AddKey({0.5f, 2, 0, 0}), 1u);
    ASSERT_EQ(curve.Length(), 3u);
    EXPECT_EQ(curve[0].time, 0.0f);
    EXPECT_EQ(curve[1].time, 0.5f);
    EXPECT_EQ(curve[2].time, 1.0f);
    EXPECT_NEAR(curve.Evaluate(0.5f), 2.0f, 1e-6f);
    // Halfway between 2 and 1; a tangent other than 0 on the key added with time and value alone
    // would shift this.
    EXPECT_NEAR(curve.Evaluate(0.75f), 1.5f, 1e-6f);

    AnimationCurve fromList{{1, 1, 0, 0}, {0, 0, 0, 0}};
    EXPECT_NEAR(fromList.Evaluate(0.25f), 0.15625f, 1e-6f);
}

TEST(AnimationCurve, KeysOfEqualTimeMakeAJumpWithoutNaN) {
    AnimationCurve curve{{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 5, 0, 0}, {2, 5, 0, 0}};
    // At t = 1 the last of the equal keys wins, and the next segment starts from its 9, giving 7
    // at 1.5.
    EXPECT_EQ(curve.AddKey(1, 9), 3u);  // after the keys already at time 1
    ExpectSamples(curve, {{0.99f, 0}, {1, 9}, {1.5f, 9 + (5 - 9) * 0.5f}});
}

TEST(AnimationCurve, Factories) {
    auto linear = AnimationCurve::Linear(0, 10, 2, 20);
    // The slope is (20 - 10) / (2 - 0) = 5, stored on both facing tangents.
    ExpectSamples(linear, {{0.5f, 12.5f}, {1, 15}, {1.5f, 17.5f}, {-1, 10}, {3, 20}});
    EXPECT_EQ(linear[0].outTangent, 5.0f);
    EXPECT_EQ(linear[1].inTangent, 5.0f);

    auto point = AnimationCurve::Linear(1, 3, 1, 8);
    EXPECT_FALSE(std::isnan(point[0].outTangent));

    auto constant = AnimationCurve::Constant(0, 1, 3);
    ExpectSamples(constant, {{-1, 3}, {0.3f, 3}, {0.7f, 3}, {2, 3}});

    auto ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    ExpectSamples(ease, {{0.25f, 0.15625f}, {0.75f, 0.84375f}});
    EXPECT_EQ(ease[0].outTangent, 0.0f);
    EXPECT_EQ(ease[1].inTangent, 0.0f);
}

TEST(CurveJson, ReadsKeyArraysInAnyOrder) {
    auto curve = CurveFromJson(nlohmann::json::parse("[[1, 1, 0, 0], [0, 0, 0, 0]]"));
    ASSERT_EQ(curve.Length(), 2u);
    EXPECT_NEAR(curve.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_EQ(CurveFromJson(nlohmann::json::array()).Length(), 0u);
}

TEST(CurveJson, RoundTripKeepsStepTangents) {
    AnimationCurve curve{{0, 1, -inf, inf}, {0.5f, -2.25f, 1.5f, -3}, {1, 5, 0, 0}};
    auto j = CurveToJson(curve);
    // JSON has no infinite numbers and the library dumps them as null, so going through text
    // proves that step tangents are written in another form.
    auto back = CurveFromJson(nlohmann::json::parse(j.dump()));
    ASSERT_EQ(back.Length(), curve.Length());
    for (std::size_t i = 0; i < curve.Length(); ++i) {
        EXPECT_EQ(back[i].time, curve[i].time);
        EXPECT_EQ(back[i].value, curve[i].value);
        EXPECT_EQ(back[i].inTangent, curve[i].inTangent);
        EXPECT_EQ(back[i].outTangent, curve[i].outTangent);
    }
    EXPECT_EQ(back.Evaluate(0.25f), 1.0f);
}

TEST(CurveJson, RejectsMalformedKeys) {
    // Each text is valid JSON, so the exception has to come from CurveFromJson; the library's own
    // exceptions do not derive from std::invalid_argument.
    const char* bad[] = {
        R"({"keys": []})",      R"([[0, 1, 0]])",        R"([[0, 1, 0, 0, 0]])", R"([["0", 1, 0, 0]])",
        R"([[0, null, 0, 0]])", R"([[0, 1, "up", 0]])", R"([[0, 1, 0, true]])", R"([5])",
    };
    for (const char* text : bad) {
        EXPECT_THROW(CurveFromJson(nlohmann::json::parse(text)), std::invalid_argument) << text;
    }
}

}  // namespace
}  // namespace velvane
