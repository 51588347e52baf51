/*
 * Samples PerlinNoise at chosen points and checks the properties its callers can rely on. Grids
 * covering negative and positive coordinates check range, spread and smoothness, while single
 * points check the midpoint, the repeat of the lattice and extreme inputs. The tests share no
 * state and can run in any order.
 */
#include "platform/Perlin.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace velvane {
namespace {

TEST(Perlin, StaysInUnitRangeAndVaries) {
    float lo = 1, hi = 0;
    // Fractional steps land at varied places inside the cells; whole steps would only see the 0.5
    // of integer points.
    for (float x = -40; x < 40; x += 0.37f)
        for (float y = -40; y < 40; y += 0.41f) {
            float n = PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            lo = std::min(lo, n);
            hi = std::max(hi, n);
        }
    EXPECT_LT(lo, 0.3f);  // a real spread, not a constant
    EXPECT_GT(hi, 0.7f);
}

TEST(Perlin, SameInputSameOutput) {
    for (float x : {0.3f, 1.7f, -12.25f, 100.5f})
        for (float y : {0.1f, -5.5f, 33.3f}) EXPECT_EQ(PerlinNoise(x, y), PerlinNoise(x, y));
    EXPECT_NE(PerlinNoise(0.3f, 0.7f), PerlinNoise(0.7f, 0.3f));
}

TEST(Perlin, SmallStepsGiveSmallChanges) {
    const float step = 0.001f;
    for (float x = -5; x < 5; x += 0.13f)
        for (float y = -5; y < 5; y += 0.17f) {
            float n = PerlinNoise(x, y);
            // A limit of 0.01 per 0.001 step allows a slope of 10; a jump at a cell border would
            // break it.
            ASSERT_LT(std::fabs(PerlinNoise(x + step, y) - n), 0.01f) << x << ", " << y;
            ASSERT_LT(std::fabs(PerlinNoise(x, y + step) - n), 0.01f) << x << ", " << y;
        }
}

TEST(Perlin, IntegerPointsSitAtTheMiddle) {
    EXPECT_FLOAT_EQ(PerlinNoise(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(PerlinNoise(3, -7), 0.5f);
}

TEST(Perlin, LargeAndNonFiniteInputsStayDefined) {
    // The lattice repeats every 256 units, so a large time gives the same value as its reduced form.
    EXPECT_EQ(PerlinNoise(0.25f + 256 * 4000, 0.75f), PerlinNoise(0.25f, 0.75f));
    EXPECT_EQ(PerlinNoise(0.25f, 0.75f - 256 * 37), PerlinNoise(0.25f, 0.75f));
    for (float big : {3e9f, -3e9f, std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
        float n = PerlinNoise(big, 0.5f);
        // NaN fails both comparisons, so a NaN result is caught too.
        EXPECT_GE(n, 0.0f) << big;
        EXPECT_LE(n, 1.0f) << big;
    }
}

}  // namespace
}  // namespace velvane
