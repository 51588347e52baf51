/*
 * Pins colour maths to known values: HSV conversion, channel arithmetic, interpolation, 8-bit
 * rounding and hex text. One table drives the HSV tests in both directions, and a grid then covers
 * the values between its rows. The hex tests build on the 8-bit ones, since text holds each
 * channel as one byte. Computed floats are compared with a small tolerance that covers alpha too,
 * whereas named constants, bytes and text must match exactly.
 */
#include "platform/Color.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace velvane {
namespace {

void ExpectColorNear(const Color& actual, const Color& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

struct HsvCase {
    float h, s, v;
    Color rgb;
};

// One row per hue sector plus greys; h is in [0, 1) so each row also checks the way back.
const HsvCase kHsvCases[] = {
    {0.0f, 1, 1, {1, 0, 0}},          {1 / 6.0f, 1, 1, {1, 1, 0}},    {1 / 3.0f, 1, 1, {0, 1, 0}},
    {0.5f, 1, 1, {0, 1, 1}},          {2 / 3.0f, 1, 1, {0, 0, 1}},    {5 / 6.0f, 1, 1, {1, 0, 1}},
    {0.75f, 0.5f, 0.8f, {0.6f, 0.4f, 0.8f}}, {0.1f, 0.5f, 1, {1, 0.8f, 0.5f}}, {0.95f, 1, 0.5f, {0.5f, 0, 0.15f}},
    {0.0f, 0, 0.5f, {0.5f, 0.5f, 0.5f}}, {0.0f, 0, 0, {0, 0, 0}},        {0.0f, 0, 1, {1, 1, 1}},
};

// Hue 0.75 shows the steps: times six it is 4.5, halfway through the sector from blue to magenta.
// With s 0.5 and v 0.8 the lowest channel is 0.8 * 0.5 = 0.4, blue is 0.8, and red is halfway
// between them at 0.6.
TEST(ColorHsv, ToRgbFollowsTheTable) {
    for (const auto& c : kHsvCases) {
        SCOPED_TRACE(testing::Message() << "h " << c.h << " s " << c.s << " v " << c.v);
        ExpectColorNear(Color::HSVToRGB(c.h, c.s, c.v), c.rgb);
    }
}

TEST(ColorHsv, FromRgbInvertsTheTable) {
    for (const auto& c : kHsvCases) {
        SCOPED_TRACE(testing::Message() << "h " << c.h << " s " << c.s << " v " << c.v);
        // -1 is outside the valid range, so an output that was left unwritten fails. Greys have no
        // hue of their own and must give 0.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
    }
}

TEST(ColorHsv, HueWraps) {
    ExpectColorNear(Color::HSVToRGB(1.0f, 1, 1), Color::red);
    ExpectColorNear(Color::HSVToRGB(1.25f, 1, 1), Color::HSVToRGB(0.25f, 1, 1));
    ExpectColorNear(Color::HSVToRGB(-0.25f, 1, 1), Color::HSVToRGB(0.75f, 1, 1));
    // The largest float below 1 must still come out as red; it is the hue most likely to round
    // past the last sector.
    ExpectColorNear(Color::HSVToRGB(std::nextafter(1.0f, 0.0f), 1, 1), Color::red, 1e-5f);
}

TEST(ColorHsv, RoundTripOverAGrid) {
    for (float h = 0; h < 1; h += 0.07f)
        for (float s = 0.1f; s <= 1; s += 0.3f)
            for (float v = 0.1f; v <= 1; v += 0.3f) {
                float h2, s2, v2;
                Color::RGBToHSV(Color::HSVToRGB(h, s, v), h2, s2, v2);
                EXPECT_NEAR(h2, h, 1e-4f);
                EXPECT_NEAR(s2, s, 1e-5f);
                EXPECT_NEAR(v2, v, 1e-5f);
            }
}

TEST(Color, ArithmeticCoversAllChannels) {
    Color a{0.2f, 0.4f, 0.6f, 0.8f}, b{0.1f, 0.1f, 0.2f, 0.5f};
    // Results are not clamped: alpha becomes 0.8 + 0.5 = 1.3.
    ExpectColorNear(a + b, {0.3f, 0.5f, 0.8f, 1.3f});
    ExpectColorNear(a - b, {0.1f, 0.3f, 0.4f, 0.3f});
    ExpectColorNear(a * b, {0.02f, 0.04f, 0.12f, 0.4f});
    ExpectColorNear(a * 2.0f, {0.4f, 0.8f, 1.2f, 1.6f});
    ExpectColorNear(0.5f * a, {0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_TRUE(a == a);
    EXPECT_FALSE(a == b);
    EXPECT_FALSE((Color{1, 1, 1, 1} == Color{1, 1, 1, 0}));
    EXPECT_EQ((Color{0.1f, 0.2f, 0.3f}).a, 1.0f);
}

TEST(Color, LerpClampsUnclampedExtrapolates) {
    ExpectColorNear(Color::Lerp(Color::black, Color::white, 0.25f), {0.25f, 0.25f, 0.25f, 1});
    ExpectColorNear(Color::Lerp(Color::clear, Color::red, 0.5f), {0.5f, 0, 0, 0.5f});
    // Lerp limits the factor to 0..1, so 2 gives exactly the end colour. LerpUnclamped goes on
    // past it: twice the way from black to 0.5 grey is white.
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 2.0f), Color::white);
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, -1.0f), Color::black);
    ExpectColorNear(Color::LerpUnclamped(Color::black, Color::gray, 2.0f), Color::white);
}

TEST(Color, NamedConstants) {
    EXPECT_EQ(Color::white, (Color{1, 1, 1, 1}));
    EXPECT_EQ(Color::black, (Color{0, 0, 0, 1}));
    EXPECT_EQ(Color::red, (Color{1, 0, 0, 1}));
    EXPECT_EQ(Color::green, (Color{0, 1, 0, 1}));
    EXPECT_EQ(Color::blue, (Color{0, 0, 1, 1}));
    EXPECT_EQ(Color::clear, (Color{0, 0, 0, 0}));
    EXPECT_EQ(Color::gray, (Color{0.5f, 0.5f, 0.5f, 1}));
    // This yellow is not pure red plus green; its channels are 235 / 255 and 4 / 255, which is why
    // its hex form is FFEB04.
    EXPECT_EQ(Color::yellow, (Color{1, 0.92156863f, 0.015686275f, 1}));
    EXPECT_EQ(Color::cyan, (Color{0, 1, 1, 1}));
    EXPECT_EQ(Color::magenta, (Color{1, 0, 1, 1}));
}

// Channels are scaled by 255 and rounded: 0.5 gives 127.5 and so 128. Values out of range are
// clamped, and NaN becomes 0.
TEST(Color32, RoundsClampsAndConvertsBack) {
    EXPECT_EQ(Color32::FromColor({0, 0.5f, 1, 0.2f}), (Color32{0, 128, 255, 51}));
    EXPECT_EQ(Color32::FromColor({-1, 2, 1.0f / 255, std::numeric_limits<float>::quiet_NaN()}), (Color32{0, 255, 1, 0}));
    ExpectColorNear((Color32{255, 0, 51, 255}).ToColor(), {1, 0, 0.2f, 1});
    // The counter is an int because an 8-bit one would wrap from 255 to 0 and the loop would not
    // end.
    for (int byte = 0; byte < 256; ++byte) {
        auto b = static_cast<std::uint8_t>(byte);
        Color32 c{b, b, b, b};
        ASSERT_EQ(Color32::FromColor(c.ToColor()), c) << byte;
    }
}

// Alpha is written only on request, so the 0.4 in the last case leaves no trace. 0.25 * 255 =
// 63.75 rounds to 64, which is 40 in hex.
TEST(ColorHex, Formats) {
    EXPECT_EQ(ToHex(Color::red), "FF0000");
    EXPECT_EQ(ToHex(Color::yellow), "FFEB04");
    EXPECT_EQ(ToHex({0.5f, 0.25f, 0, 0.5f}, true), "80400080");
    EXPECT_EQ(ToHex(Color::clear, true), "00000000");
    EXPECT_EQ(ToHex({0.1f, 0.2f, 0.3f, 0.4f}), "1A334D");
}

TEST(ColorHex, ParsesSixAndEightDigits) {
    auto c = ParseHex("#FF8000");
    ASSERT_TRUE(c);
    ExpectColorNear(*c, {1, 128 / 255.0f, 0, 1});
    auto withAlpha = ParseHex("#ff800040");
    ASSERT_TRUE(withAlpha);
    ExpectColorNear(*withAlpha, {1, 128 / 255.0f, 0, 64 / 255.0f});
    auto mixed = ParseHex("#aBcDeF");
    ASSERT_TRUE(mixed);
    EXPECT_EQ(ToHex(*mixed), "ABCDEF");
}

TEST(ColorHex, RoundTripThroughFormat) {
    Color c{0.2f, 0.6f, 1.0f, 0.4f};
    auto back = ParseHex("#" + ToHex(c, true));
    ASSERT_TRUE(back);
    // Compared as bytes, since the text keeps just 256 levels per channel.
    EXPECT_EQ(Color32::FromColor(*back), Color32::FromColor(c));
}

// The parser takes '#' followed by exactly six or eight hex digits: no spaces, signs, prefixes or
// short forms.
TEST(ColorHex, RejectsAnythingElse) {
    const char* bad[] = {"",          "#",        "FF0000",    "#FF00",    "#FF000",   "#FF00000",
                         "#FF0000FF0", "#GG0000", "#FF00 0",   " #FF0000", "#FF0000 ", "#-F0000",
                         "#FF00000G", "##FF0000", "#0x0000",   "red"};
    for (const char* text : bad) EXPECT_FALSE(ParseHex(text)) << '"' << text << '"';
    // The length is given so that the view runs past the zero byte, and the literal is split so
    // that the digits after \0 are not read as part of the escape.
    EXPECT_FALSE(ParseHex(std::string_view("#FF\0" "000", 7)));
}

}  // namespace
}  // namespace velvane
