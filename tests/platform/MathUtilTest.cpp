/*
 * Pins down the numeric helpers: rounding, fractions, interpolation, clamping, stepping towards a
 * target and the damped spring. Most tests are independent calls with literal inputs, compared
 * exactly where the result has to be exact and with a tolerance where rounding may show. The
 * spring tests instead run many frames, because each SmoothDamp call updates a velocity that the
 * next call takes up. The header under test is included first, so it has to compile without help
 * from the includes after it.
 */
#include "platform/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace velvane {
namespace {

struct RoundCase {
    double in;
    // The -0 in the table is an integer zero and so has no sign. Equality treats both zeros alike,
    // which is why the sign has a test of its own.
    double out;
};

// Halves go to the even neighbour on both sides of zero; everything else to the nearest integer.
const RoundCase kRoundCases[] = {
    {0.5, 0},   {1.5, 2},     {2.5, 2},   {3.5, 4},  {10.5, 10},  {-0.5, -0}, {-1.5, -2}, {-2.5, -2},
    {-3.5, -4}, {0.49, 0},    {0.51, 1},  {1.4, 1},  {2.6, 3},    {-1.4, -1}, {-1.6, -2}, {-2.51, -3},
    {0, 0},     {7, 7},       {-7, -7},   {1e7 + 0.5, 1e7}, {8388609, 8388609},
};

TEST(RoundHalfEven, FloatAndDoubleFollowTheTable) {
    for (const auto& c : kRoundCases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(RoundHalfEven(c.in), c.out);
        // The cast can round before the function does: floats near 1e7 are 1 apart, so 1e7 + 0.5
        // arrives as 1e7. The odd 8388609 is there because adding 0.5 to it in float gives
        // 8388610, which would break a rounding done as floor(x + 0.5).
        EXPECT_EQ(RoundHalfEven(static_cast<float>(c.in)), static_cast<float>(c.out));
        EXPECT_EQ(RoundToInt(static_cast<float>(c.in)), static_cast<int>(c.out));
    }
}

TEST(RoundHalfEven, KeepsTheSignOfNegativeZeroResults) {
    EXPECT_TRUE(std::signbit(RoundHalfEven(-0.5f)));
    EXPECT_TRUE(std::signbit(RoundHalfEven(-0.4)));
    EXPECT_FALSE(std::signbit(RoundHalfEven(0.5f)));
}

TEST(RoundHalfEven, NearestFloatBelowAHalfRoundsDown) {
    // The sum of this input and 0.5 rounds up to 1.0 in float, so flooring that sum would wrongly
    // give 1.
    EXPECT_EQ(RoundHalfEven(std::nextafter(0.5f, 0.0f)), 0.0f);
    EXPECT_EQ(RoundHalfEven(std::nextafter(2.5f, 3.0f)), 3.0f);
}

// Converting a NaN or an out-of-range float to int is undefined in C++, so these inputs have to be
// caught before the cast.
TEST(RoundToInt, SaturatesInsteadOfOverflowing) {
    EXPECT_EQ(RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(RoundToInt(3e9f), std::numeric_limits<int>::max());
    EXPECT_EQ(RoundToInt(-3e9f), std::numeric_limits<int>::min());
    // This is exactly -2^31, the lowest int: a value in range, not one past it.
    EXPECT_EQ(RoundToInt(-2147483648.0f), std::numeric_limits<int>::min());
    EXPECT_EQ(RoundToInt(std::numeric_limits<float>::infinity()), std::numeric_limits<int>::max());
}

TEST(Frac, IsDistanceAboveTheFloor) {
    EXPECT_FLOAT_EQ(Frac(1.25f), 0.25f);
    // The floor of -0.25 is -1, so the distance is 0.75; dropping the integer part would give
    // -0.25 instead.
    EXPECT_FLOAT_EQ(Frac(-0.25f), 0.75f);
    EXPECT_FLOAT_EQ(Frac(-1.75f), 0.25f);
    EXPECT_EQ(Frac(3.0f), 0.0f);
    EXPECT_EQ(Frac(-2.0f), 0.0f);
    EXPECT_DOUBLE_EQ(Frac(-0.125), 0.875);
}

TEST(Frac, TinyNegativeStaysBelowOne) {
    // The floor is -1, and -1e-10 + 1 rounds to exactly 1.0f, which would leave the range [0, 1).
    float f = Frac(-1e-10f);
    EXPECT_GE(f, 0.0f);
    EXPECT_LT(f, 1.0f);
}

TEST(Lerp, ClampsTButUnclampedExtrapolates) {
    EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, 3.0f), 4.0f);
    EXPECT_FLOAT_EQ(LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(LerpUnclamped(2.0f, 4.0f, -0.5f), 1.0f);
}

TEST(Lerp, VectorsPerComponent) {
    glm::vec3 a(0, 4.5f, 0.5f), b(0, 4, 0);
    // Exact comparison works because these values and their halves are exact in binary.
    EXPECT_EQ(Lerp(a, b, 0.5f), glm::vec3(0, 4.25f, 0.25f));
    EXPECT_EQ(Lerp(a, b, 2.0f), b);
    EXPECT_EQ(LerpUnclamped(glm::vec2(1, 2), glm::vec2(3, 6), 2.0f), glm::vec2(5, 10));
    EXPECT_EQ(Lerp(glm::vec2(1, 2), glm::vec2(3, 6), -1.0f), glm::vec2(1, 2));
}

TEST(InverseLerp, ClampedAndSafeOnEmptyRange) {
    EXPECT_FLOAT_EQ(InverseLerp(0.0f, 10.0f, 2.5f), 0.25f);
    // (2.5 - 10) / (0 - 10) = 0.75.
    EXPECT_FLOAT_EQ(InverseLerp(10.0f, 0.0f, 2.5f), 0.75f);  // reversed range, as in "7 before .. 1 before"
    EXPECT_EQ(InverseLerp(0.0f, 10.0f, -5.0f), 0.0f);
    EXPECT_EQ(InverseLerp(0.0f, 10.0f, 15.0f), 1.0f);
    EXPECT_EQ(InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
    // With both ends equal the division would be by zero; the result is 0 even for a value far
    // above the range.
    EXPECT_EQ(InverseLerp(3.0f, 3.0f, 100.0f), 0.0f);
}

TEST(Clamp, BoundsAndUnitRange) {
    EXPECT_EQ(Clamp(5, 0, 3), 3);
    EXPECT_EQ(Clamp(-5, 0, 3), 0);
    EXPECT_EQ(Clamp(2.5f, 0.0f, 3.0f), 2.5f);
    EXPECT_EQ(Clamp01(-0.1f), 0.0f);
    EXPECT_EQ(Clamp01(1.1f), 1.0f);
    EXPECT_EQ(Clamp(1, 5, 0), 5);  // inverted bounds stay defined
}

TEST(MoveTowards, StepsAndLandsExactly) {
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_EQ(MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    // None of these decimals is exact in binary, so this checks that no tiny remainder is left
    // before the target.
    EXPECT_EQ(MoveTowards(0.1f, 0.3f, 0.2f), 0.3f);
}

TEST(Approximately, RelativeToMagnitude) {
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Approximately(1.0f, 1.001f));
    // Half a unit at a million is a relative difference of 5e-7 and passes; ten units, 1e-5, do
    // not.
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Approximately(1e6f, 1e6f + 10.0f));
    EXPECT_TRUE(Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Approximately(0.0f, 1e-6f));
}

// Drives a spring the way a per-frame component does and records what it saw.
class SmoothDampRun : public ::testing::Test {
protected:
    static constexpr float dt = 1.0f / 60.0f;
    // The spring's state: SmoothDamp reads and updates it in each frame. It starts at rest for
    // each test unless the test sets it before Run.
    float velocity = 0.0f;
    float maxStepSpeed = 0.0f;
    bool passedTarget = false;

    // Returns the position after the given number of frames; the fixture's fields hold the final
    // velocity, the fastest step and whether the target was passed.
    float Run(float from, float to, float smoothTime, float maxSpeed, int frames) {
        float x = from;
        for (int i = 0; i < frames; ++i) {
            float next = SmoothDamp(x, to, velocity, smoothTime, maxSpeed, dt);
            maxStepSpeed = std::max(maxStepSpeed, std::fabs(next - x) / dt);
            // Positive only when the new position lies beyond the target in the direction of
            // travel, whichever way that is. From 4.5 to -2 both factors are negative once the
            // position drops below -2.
            if ((to - from) * (next - to) > 0.0f) passedTarget = true;
            x = next;
        }
        return x;
    }
};

TEST_F(SmoothDampRun, ReachesTargetFromBelowWithoutOvershoot) {
    float x = Run(0.0f, 10.0f, 0.3f, std::numeric_limits<float>::infinity(), 600);
    EXPECT_NEAR(x, 10.0f, 1e-4f);
    EXPECT_FALSE(passedTarget);
    EXPECT_NEAR(velocity, 0.0f, 1e-3f);
}

TEST_F(SmoothDampRun, ReachesTargetFromAboveWithoutOvershoot) {
    float x = Run(4.5f, -2.0f, 0.5f, 1000.0f, 900);
    EXPECT_NEAR(x, -2.0f, 1e-4f);
    EXPECT_FALSE(passedTarget);
}

TEST_F(SmoothDampRun, InitialVelocityTowardsTargetDoesNotCarryItPast) {
    // Unchecked, this speed would cover more than 8 units in the first frame, with the target only
    // 1 away.
    velocity = 500.0f;
    Run(0.0f, 1.0f, 0.3f, std::numeric_limits<float>::infinity(), 300);
    EXPECT_FALSE(passedTarget);
}

TEST_F(SmoothDampRun, NeverFasterThanMaxSpeed) {
    float x = Run(0.0f, 1000.0f, 0.3f, 10.0f, 600);
    // The small factor allows for rounding in the measured speed.
    EXPECT_LE(maxStepSpeed, 10.0f * 1.0001f);
    EXPECT_GT(maxStepSpeed, 9.0f);  // and it does travel near that limit
    EXPECT_NEAR(x, 100.0f, 5.0f);   // ten seconds at about 10 units/s
}

TEST_F(SmoothDampRun, TinySmoothTimeIsClampedNotInfinite) {
    float x = Run(0.0f, 5.0f, 0.0f, std::numeric_limits<float>::infinity(), 1);
    EXPECT_NEAR(x, 5.0f, 1e-3f);
    EXPECT_TRUE(std::isfinite(velocity));
}

TEST(SmoothDamp, VelocityIsKeptBetweenCalls) {
    const float dt = 1.0f / 60.0f;
    float velocity = 0.0f;
    float x = SmoothDamp(0.0f, 10.0f, velocity, 0.5f, 100.0f, dt);
    EXPECT_GT(velocity, 0.0f);
    float kept = velocity;
    // Both calls start from the same position and differ only in the velocity passed in, so the
    // longer step comes from the kept velocity.
    float withMomentum = SmoothDamp(x, 10.0f, kept, 0.5f, 100.0f, dt);
    float fresh = 0.0f;
    float fromRest = SmoothDamp(x, 10.0f, fresh, 0.5f, 100.0f, dt);
    EXPECT_GT(withMomentum - x, fromRest - x);
}

TEST(SmoothDamp, PausedFrameChangesNothingEvenAtTarget) {
    float velocity = 3.0f;
    // With a time step of zero, a velocity worked out as distance over time would be 0 / 0 here.
    EXPECT_EQ(SmoothDamp(2.0f, 2.0f, velocity, 0.3f, 10.0f, 0.0f), 2.0f);
    EXPECT_EQ(velocity, 3.0f);
    glm::vec3 v(1, 2, 3);
    EXPECT_EQ(SmoothDamp(glm::vec3(1), glm::vec3(1), v, 0.3f, 10.0f, 0.0f), glm::vec3(1));
    EXPECT_EQ(v, glm::vec3(1, 2, 3));
}

TEST(SmoothDamp, VectorConvergesInsideSpeedLimitWithoutPassingTarget) {
    const float dt = 1.0f / 60.0f;
    const glm::vec3 target(100, 50, -20);
    glm::vec3 p(0), velocity(0);
    float fastest = 0.0f;
    // The target is about 114 units away, some 11 seconds at the limit of 10, so 30 seconds leave
    // ample time to settle.
    for (int i = 0; i < 1800; ++i) {
        glm::vec3 next = SmoothDamp(p, target, velocity, 0.3f, 10.0f, dt);
        fastest = std::max(fastest, glm::length(next - p) / dt);
        // Stays non-negative until the point crosses the plane through the target at right angles
        // to the path from the origin.
        ASSERT_GE(glm::dot(target - glm::vec3(0), target - next), 0.0f) << "frame " << i;
        p = next;
    }
    EXPECT_LE(fastest, 10.0f * 1.0001f);
    EXPECT_LT(glm::length(p - target), 1e-3f);
}

}  // namespace
}  // namespace velvane
