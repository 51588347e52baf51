/*
 * Checks at compile time that a ColorSet can't be copied and that the ball colour it hands out
 * can't be altered through the accessor. The run-time tests fill the long positional constructor
 * and read the ball's three colours back as channels divided by 255. One gives each argument a
 * different value to catch a mix-up of places, the other uses known colours to check the scale.
 */
#include "look/ColorSet.h"

#include <type_traits>

#include <gtest/gtest.h>

namespace velvane {
namespace {

// An expression that doesn't compile makes the concept false instead of stopping the build. T
// keeps the const and reference of the accessor's return type: a plain returned value would make
// `c` modifiable here, and Darken would be allowed.
template <class T>
concept CanDarkenInPlace = requires(T c) { c.Darken(0.5f); };

static_assert(!std::is_copy_constructible_v<ColorSet>);
static_assert(!CanDarkenInPlace<decltype(std::declval<const ColorSet&>().BallDiff())>);

// The float divisor matters, as 62 / 255 in integers would be 0.
void ExpectOpaqueBytes(const SmartColor& c, int r, int g, int b) {
    EXPECT_FLOAT_EQ(c.r(), r / 255.0f);
    EXPECT_FLOAT_EQ(c.g(), g / 255.0f);
    EXPECT_FLOAT_EQ(c.b(), b / 255.0f);
    EXPECT_EQ(c.a(), 1.0f);
}

// Every argument holds its own position (1..83), so a shifted argument shows as a wrong channel.
TEST(ColorSet, KeepsTheBallTriplesFromTheirPlaces) {
    // Thirty channels, the overlay alpha and thirty more channels come before ballDiff, so its red
    // is argument 62. Taken from one place further on, it would read 63 / 255, about 0.247 instead
    // of 0.243, and fail.
    const ColorSet set(1, 2, 3,     // primary
                       4, 5, 6,     // secondary
                       7, 8, 9,     // guiLight
                       10, 11, 12,  // guiLightAlt
                       13, 14, 15,  // guiMid
                       16, 17, 18,  // guiMidAlt
                       19, 20, 21,  // guiDark
                       22, 23, 24,  // guiButtonText
                       25, 26, 27,  // guiReveal
                       28, 29, 30,  // guiOverlay
                       31.0f,       // guiOverlayAlpha
                       32, 33, 34,  // energyHigh
                       35, 36, 37,  // energy
                       38, 39, 40,  // energyLow
                       41, 42, 43,  // pickupDiff
                       44, 45, 46,  // pickupRefl
                       47, 48, 49,  // pickupParticles0
                       50, 51, 52,  // pickupParticles1
                       53, 54, 55,  // pickupParticles2
                       56, 57, 58,  // pickupParticles3
                       59, 60, 61,  // pickupParticles4
                       62, 63, 64,  // ballDiff
                       65, 66, 67,  // ballSpec
                       68, 69, 70,  // ballSpecAmbi
                       71, 72, 73,  // backgroundFog
                       74, 75, 76,  // foregroundFog
                       77, 78, 79,  // enemySpec
                       80.0f, 81.0f,  // enemySpecular, enemyGloss
                       82, 83);       // fogStart, fogEnd
    ExpectOpaqueBytes(set.BallDiff(), 62, 63, 64);
    ExpectOpaqueBytes(set.BallSpec(), 65, 66, 67);
    ExpectOpaqueBytes(set.BallSpecAmbi(), 68, 69, 70);
}

TEST(ColorSet, BallColoursAreFullRangeChannels) {
    const ColorSet set(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                       0.5f,
                       0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                       255, 128, 0,    // ballDiff
                       255, 255, 255,  // ballSpec
                       0, 0, 255,      // ballSpecAmbi
                       0, 0, 0, 0, 0, 0, 0, 0, 0,
                       1.0f, 0.2f, 10, 60);
    EXPECT_EQ(set.BallDiff().ToString(), "255.0, 128.0, 0.0");
    // 128 / 255 is 0.50196. The tolerance is tight enough to tell it from 128 / 256, which is 0.5.
    EXPECT_NEAR(set.BallDiff().g(), 0.50196f, 1e-5f);
    EXPECT_EQ(set.BallSpec().color, SmartColor::White().color);
    EXPECT_EQ(set.BallSpecAmbi().color, SmartColor::Blue().color);
    EXPECT_TRUE(set.BallSpecAmbi().HasNotAlpha());
}

}  // namespace
}  // namespace velvane
