/*
 * Checks the arithmetic and the ownership rules of SmartColor, a wrapper around one public Color
 * value. Most tests are tables: a row holds a name, a callable and an expected result, and a short
 * loop runs the rows under a trace of their names. The tables follow the calling style:
 * constructors, getters that leave their source alone, copy forms, and methods that change the
 * object in place. The input colours are shared constants, so changing one shifts the expected
 * numbers of many rows. Compile-time checks cover copying and the constness of the shared named
 * colours; the last tests cover luminosity and text.
 */
#include "look/SmartColor.h"

#include <clocale>
#include <functional>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

namespace velvane {
namespace {

// Wide enough for expected values written with five decimals: 200 / 255 is 0.784314, the table
// says 0.78431, and the difference of about 0.000004 still passes.
constexpr float kTolerance = 1e-5f;

// EXPECT rather than ASSERT, so one wrong channel does not hide the others. A failure is reported
// at a line in this helper, which is why the table loops add a trace with the name of the row.
void ExpectColorNear(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, kTolerance);
    EXPECT_NEAR(actual.g, expected.g, kTolerance);
    EXPECT_NEAR(actual.b, expected.b, kTolerance);
    EXPECT_NEAR(actual.a, expected.a, kTolerance);
}

// Copies must be asked for, and the shared named colours must not be changeable through the
// reference every caller gets.
template <class T>
concept CanSaturateInPlace = requires(T c) { c.Saturate(1.0f); };
// A requires expression turns an ill-formed call into false instead of a compile error. With a
// const reference as T, a method that is not const cannot be called, so the concept is false.
template <class T>
concept CanMakeInvisible = requires(T c) { c.MakeInvisible(); };
// Assigning to a member through a const reference is ill-formed, so this also covers the public
// field, which could otherwise be written without calling a method.
template <class T>
concept CanWriteColor = requires(T c) { c.color = Color{}; };

// With both forms of copying ruled out, a line such as "SmartColor mine = SmartColor::Gray();"
// does not compile; GetCopy is the way to get a separate object.
static_assert(!std::is_copy_constructible_v<SmartColor>);
static_assert(!std::is_copy_assignable_v<SmartColor>);
static_assert(std::is_same_v<decltype(SmartColor::Gray()), const SmartColor&>);
static_assert(!CanSaturateInPlace<decltype(SmartColor::Gray())>);
static_assert(!CanMakeInvisible<decltype(SmartColor::Null())>);
static_assert(!CanWriteColor<decltype(SmartColor::White())>);
// The counter-check: if Saturate were renamed, the concept would be false for every type and the
// negative check above would pass without proving anything.
static_assert(CanSaturateInPlace<SmartColor&>);

// ---- constructors ----

const Color kFirst{0.0f, 0.0f, 0.0f, 0.0f};
// Blending from kFirst, which is zero in all channels, gives simply weight times this colour: at
// 0.25 that is 0.25, 0.125, 0.05, 0.25. Swapped ends would show up at once as the values for 0.75.
const Color kSecond{1.0f, 0.5f, 0.2f, 1.0f};

// The callable returns the plain Color because a SmartColor cannot be copied out. It also delays
// the construction until the loop runs it, inside the trace for that row.
struct ConstructorCase {
    const char* name;
    std::function<Color()> make;
    Color expected;
};

// The argument type picks the scale. Integers are divided by 255, so 51 becomes 0.2 and 102
// becomes 0.4; floats are stored as given; in the mixed forms each group follows its own type.
// Neither scale is clamped: 510 gives 2 and -255 gives -1. Without an alpha argument the colour is
// opaque. The blending forms do limit their weight to 0..1 and use one half when none is given,
// whichever mix of Color and SmartColor they receive.
const ConstructorCase kConstructorCases[] = {
    {"int value", [] { return SmartColor(200).color; }, {0.78431f, 0.78431f, 0.78431f, 1.0f}},
    {"int value, int alpha", [] { return SmartColor(200, 128).color; }, {0.78431f, 0.78431f, 0.78431f, 0.50196f}},
    {"int rgb", [] { return SmartColor(255, 0, 51).color; }, {1.0f, 0.0f, 0.2f, 1.0f}},
    {"int rgba", [] { return SmartColor(255, 0, 51, 102).color; }, {1.0f, 0.0f, 0.2f, 0.4f}},
    {"int rgb out of range", [] { return SmartColor(510, 0, -255).color; }, {2.0f, 0.0f, -1.0f, 1.0f}},
    {"float value", [] { return SmartColor(0.25f).color; }, {0.25f, 0.25f, 0.25f, 1.0f}},
    {"float value, float alpha", [] { return SmartColor(0.25f, 0.75f).color; }, {0.25f, 0.25f, 0.25f, 0.75f}},
    {"float rgb", [] { return SmartColor(0.1f, 0.2f, 0.3f).color; }, {0.1f, 0.2f, 0.3f, 1.0f}},
    {"float rgba", [] { return SmartColor(0.1f, 0.2f, 0.3f, 0.4f).color; }, {0.1f, 0.2f, 0.3f, 0.4f}},
    {"float rgba out of range", [] { return SmartColor(1.5f, -0.5f, 0.0f, 2.0f).color; }, {1.5f, -0.5f, 0.0f, 2.0f}},
    {"int value, float alpha", [] { return SmartColor(200, 0.5f).color; }, {0.78431f, 0.78431f, 0.78431f, 0.5f}},
    {"int rgb, float alpha", [] { return SmartColor(255, 0, 51, 0.5f).color; }, {1.0f, 0.0f, 0.2f, 0.5f}},
    {"float value, int alpha", [] { return SmartColor(0.25f, 51).color; }, {0.25f, 0.25f, 0.25f, 0.2f}},
    {"float rgb, int alpha", [] { return SmartColor(0.1f, 0.2f, 0.3f, 51).color; }, {0.1f, 0.2f, 0.3f, 0.2f}},
    {"colour", [] { return SmartColor(Color{0.1f, 2.0f, -0.5f, 0.3f}).color; }, {0.1f, 2.0f, -0.5f, 0.3f}},
    {"colour, colour", [] { return SmartColor(kFirst, kSecond).color; }, {0.5f, 0.25f, 0.1f, 0.5f}},
    {"colour, colour, weight", [] { return SmartColor(kFirst, kSecond, 0.25f).color; }, {0.25f, 0.125f, 0.05f, 0.25f}},
    {"weight above 1 acts as 1", [] { return SmartColor(kFirst, kSecond, 2.0f).color; }, kSecond},
    {"weight below 0 acts as 0", [] { return SmartColor(kFirst, kSecond, -1.0f).color; }, kFirst},
    {"smart, smart", [] { return SmartColor(SmartColor(kFirst), SmartColor(kSecond)).color; }, {0.5f, 0.25f, 0.1f, 0.5f}},
    {"smart, smart, weight", [] { return SmartColor(SmartColor(kFirst), SmartColor(kSecond), 0.75f).color; },
     {0.75f, 0.375f, 0.15f, 0.75f}},
    {"colour, smart", [] { return SmartColor(kFirst, SmartColor(kSecond)).color; }, {0.5f, 0.25f, 0.1f, 0.5f}},
    {"colour, smart, weight", [] { return SmartColor(kFirst, SmartColor(kSecond), 0.25f).color; },
     {0.25f, 0.125f, 0.05f, 0.25f}},
    {"smart, colour", [] { return SmartColor(SmartColor(kFirst), kSecond).color; }, {0.5f, 0.25f, 0.1f, 0.5f}},
    {"smart, colour, weight", [] { return SmartColor(SmartColor(kFirst), kSecond, 0.25f).color; },
     {0.25f, 0.125f, 0.05f, 0.25f}},
};

TEST(SmartColorConstructors, FollowTheTable) {
    for (const auto& c : kConstructorCases) {
        SCOPED_TRACE(c.name);
        ExpectColorNear(c.make(), c.expected);
    }
}

TEST(SmartColorConstructors, TheBlendIsOrderedFromTheFirstColour) {
    // Weight 0.25 lands a quarter of the way from the first towards the second, not the reverse.
    SmartColor c(Color{1.0f, 1.0f, 1.0f, 1.0f}, Color{0.0f, 0.0f, 0.0f, 1.0f}, 0.25f);
    // 1 + (0 - 1) * 0.25 = 0.75; with the ends swapped it would be 0.25. Alpha is 1 at both ends
    // and so stays 1.
    ExpectColorNear(c.color, {0.75f, 0.75f, 0.75f, 1.0f});
}

// ---- named colours ----

struct NamedCase {
    const char* name;
    // A pointer to the accessor rather than a reference to the colour: the table can be set up
    // without calling any accessor, and the tests can call one twice to compare addresses.
    const SmartColor& (*get)();
    Color expected;
};

// Black and Null share their rgb channels and differ in alpha alone, so the alpha column is what
// tells them apart.
const NamedCase kNamedCases[] = {
    {"Black", &SmartColor::Black, {0, 0, 0, 1}},
    {"Gray", &SmartColor::Gray, {0.50196f, 0.50196f, 0.50196f, 1}},
    {"White", &SmartColor::White, {1, 1, 1, 1}},
    {"Red", &SmartColor::Red, {1, 0, 0, 1}},
    {"Green", &SmartColor::Green, {0, 1, 0, 1}},
    {"Blue", &SmartColor::Blue, {0, 0, 1, 1}},
    {"Cyan", &SmartColor::Cyan, {0, 1, 1, 1}},
    {"Yellow", &SmartColor::Yellow, {1, 1, 0, 1}},
    {"Magenta", &SmartColor::Magenta, {1, 0, 1, 1}},
    {"Null", &SmartColor::Null, {0, 0, 0, 0}},
};

TEST(SmartColorNamed, HoldTheirChannelsAndAreSharedObjects) {
    for (const auto& c : kNamedCases) {
        SCOPED_TRACE(c.name);
        ExpectColorNear(c.get().color, c.expected);
        // Two calls must give the same address. An accessor that built a fresh object for each
        // call would pass the channel check and fail here.
        EXPECT_EQ(&c.get(), &c.get());
    }
}

TEST(SmartColorNamed, GrayIs128Of255NotOneHalf) {
    EXPECT_FLOAT_EQ(SmartColor::Gray().r(), 128.0f / 255.0f);
    // 128 / 255 is about 0.50196, only 0.002 away from one half, so the difference is easy to lose
    // when the constant is rewritten as a float.
    EXPECT_NE(SmartColor::Gray().r(), 0.5f);
}

TEST(SmartColorNamed, OnlyNullIsTransparent) {
    EXPECT_EQ(SmartColor::Null().a(), 0.0f);
    EXPECT_TRUE(SmartColor::Null().HasAlpha());
    for (const auto& c : kNamedCases) {
        // Entries with alpha 0 are passed over here; their channels are compared with the table in
        // the test above. For the rest HasNotAlpha must hold, so an alpha of 0.5, say, would fail.
        if (c.get().a() != 0.0f) {
            EXPECT_TRUE(c.get().HasNotAlpha()) << c.name;
        }
    }
}

TEST(SmartColorNamed, ACopyChangesWithoutTouchingTheSharedColour) {
    // GetCopy gives an object that is not const, so the changing methods below compile; on the
    // shared Gray itself they would not.
    SmartColor mine = SmartColor::Gray().GetCopy();
    mine.Saturate(1.0f);
    mine.MakeInvisible();
    mine.Darken(0.5f);
    // Saturating a grey leaves it as it is, because each channel equals the average. Darkening by
    // 0.5 halves 0.50196 to 0.25098 and also sets alpha to 1, which undoes the MakeInvisible
    // before it; the order of the calls matters for the last channel.
    ExpectColorNear(mine.color, {0.25098f, 0.25098f, 0.25098f, 1.0f});
    ExpectColorNear(SmartColor::Gray().color, {0.50196f, 0.50196f, 0.50196f, 1.0f});
    EXPECT_NE(&mine, &SmartColor::Gray());
}

// ---- properties ----

TEST(SmartColorProperties, NameEachChannel) {
    const SmartColor c(0.1f, 0.2f, 0.3f, 0.4f);
    // Exact comparison is fine in this test: the constructor stores floats unchanged, so no
    // rounding comes between the literal and the accessor.
    EXPECT_EQ(c.red(), 0.1f);
    EXPECT_EQ(c.r(), 0.1f);
    EXPECT_EQ(c.green(), 0.2f);
    EXPECT_EQ(c.g(), 0.2f);
    EXPECT_EQ(c.blue(), 0.3f);
    EXPECT_EQ(c.b(), 0.3f);
    EXPECT_EQ(c.alpha(), 0.4f);
    EXPECT_EQ(c.a(), 0.4f);
    // rgb() returns the whole colour, alpha included: the expected value carries 0.4 and not 1.
    EXPECT_EQ(c.rgb(), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(c.Get(), c.color);
}

TEST(SmartColorProperties, HasAlphaOnlyBelowOne) {
    struct Case {
        float alpha;
        bool hasAlpha;
    };
    // The limit is strict and has no tolerance: 0.99999 still counts as having alpha, exactly 1
    // does not, and neither does an out-of-range 1.5.
    const Case cases[] = {{0.0f, true}, {254.0f / 255.0f, true}, {0.99999f, true}, {1.0f, false}, {1.5f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alpha);
        // Two floats select the value-and-alpha constructor, so the alpha under test is stored
        // without any scaling.
        const SmartColor color(0.5f, c.alpha);
        EXPECT_EQ(color.HasAlpha(), c.hasAlpha);
        EXPECT_EQ(color.HasNotAlpha(), !c.hasAlpha);
    }
    // Through the integer constructor 255 has to come out as exactly 1, since the limit is strict;
    // 254 gives about 0.996 and counts as having alpha.
    EXPECT_FALSE(SmartColor(10, 255).HasAlpha());
    EXPECT_TRUE(SmartColor(10, 254).HasAlpha());
}

// ---- derived colours ----

const Color kWarm{0.9f, 0.5f, 0.1f, 0.3f};    // avg 0.5
// A second average keeps the saturation rows honest: a formula with 0.5 built in as the midpoint
// would satisfy the kWarm rows but not these.
const Color kOrange{0.6f, 0.3f, 0.0f, 0.5f};  // avg 0.3
// The alpha of one half makes changes to alpha visible: lightening by 0.5 moves it to 0.75,
// darkening by a positive amount sets it to 1, and an amount of 0 leaves it at 0.5.
const Color kBlue{0.2f, 0.4f, 0.6f, 0.5f};

struct DerivedCase {
    const char* name;
    Color input;
    // The source is passed as const, so only methods that promise not to change it can be listed
    // in this table.
    std::function<Color(const SmartColor&)> apply;
    Color expected;
};

// Saturation moves a channel away from the average by the amount: 0.9 + (0.9 - 0.5) * 1 = 1.3;
// desaturation is the same with the sign reversed. Both make the colour opaque even at amount 0,
// and the clamp flag changes nothing. Lightening blends towards opaque white and stops at 1: 0.2 +
// 0.8 * 0.5 = 0.6. Darkening scales by 1 - amount without a stop, so 2 turns 0.2 into -0.2.
// Burning by 0.5 equals saturating by 0.5 and halving: 0.9 becomes 1.1, then 0.55.
const DerivedCase kDerivedCases[] = {
    {"saturated", kWarm, [](const SmartColor& c) { return c.GetSaturated(); }, {1.3f, 0.5f, -0.3f, 1}},
    {"saturated 0.5", kWarm, [](const SmartColor& c) { return c.GetSaturated(0.5f); }, {1.1f, 0.5f, -0.1f, 1}},
    {"saturated 2", kOrange, [](const SmartColor& c) { return c.GetSaturated(2.0f); }, {1.2f, 0.3f, -0.6f, 1}},
    {"saturated 0 only makes opaque", kWarm, [](const SmartColor& c) { return c.GetSaturated(0.0f); },
     {0.9f, 0.5f, 0.1f, 1}},
    {"saturated -1 is the average", kWarm, [](const SmartColor& c) { return c.GetSaturated(-1.0f); },
     {0.5f, 0.5f, 0.5f, 1}},
    {"saturated clamp does not clamp", kWarm, [](const SmartColor& c) { return c.GetSaturated(true); },
     {1.3f, 0.5f, -0.3f, 1}},
    {"saturated 0.5 clamp", kWarm, [](const SmartColor& c) { return c.GetSaturated(0.5f, true); },
     {1.1f, 0.5f, -0.1f, 1}},
    {"saturated grey", {0.5f, 0.5f, 0.5f, 0.2f}, [](const SmartColor& c) { return c.GetSaturated(); },
     {0.5f, 0.5f, 0.5f, 1}},
    {"desaturated", kWarm, [](const SmartColor& c) { return c.GetDesaturated(); }, {0.5f, 0.5f, 0.5f, 1}},
    {"desaturated 0.5", kWarm, [](const SmartColor& c) { return c.GetDesaturated(0.5f); }, {0.7f, 0.5f, 0.3f, 1}},
    {"desaturated 0.5, avg 0.3", kOrange, [](const SmartColor& c) { return c.GetDesaturated(0.5f); },
     {0.45f, 0.3f, 0.15f, 1}},
    {"desaturated 0 only makes opaque", kWarm, [](const SmartColor& c) { return c.GetDesaturated(0.0f); },
     {0.9f, 0.5f, 0.1f, 1}},
    {"desaturated 2 mirrors", kWarm, [](const SmartColor& c) { return c.GetDesaturated(2.0f); },
     {0.1f, 0.5f, 0.9f, 1}},
    {"desaturated grey", {0.5f, 0.5f, 0.5f, 0.2f}, [](const SmartColor& c) { return c.GetDesaturated(); },
     {0.5f, 0.5f, 0.5f, 1}},
    {"lightened 0 keeps alpha", kBlue, [](const SmartColor& c) { return c.GetLightened(0.0f); }, kBlue},
    {"lightened 0.5", kBlue, [](const SmartColor& c) { return c.GetLightened(0.5f); }, {0.6f, 0.7f, 0.8f, 0.75f}},
    {"lightened 1", kBlue, [](const SmartColor& c) { return c.GetLightened(1.0f); }, {1, 1, 1, 1}},
    {"lightened 2 acts as 1", kBlue, [](const SmartColor& c) { return c.GetLightened(2.0f); }, {1, 1, 1, 1}},
    {"lightened -0.25 darkens", kBlue, [](const SmartColor& c) { return c.GetLightened(-0.25f); },
     {0.15f, 0.3f, 0.45f, 1}},
    {"darkened 0 keeps alpha", kBlue, [](const SmartColor& c) { return c.GetDarkened(0.0f); }, kBlue},
    {"darkened 0.25", kBlue, [](const SmartColor& c) { return c.GetDarkened(0.25f); }, {0.15f, 0.3f, 0.45f, 1}},
    {"darkened 1", kBlue, [](const SmartColor& c) { return c.GetDarkened(1.0f); }, {0, 0, 0, 1}},
    {"darkened 2 goes negative", kBlue, [](const SmartColor& c) { return c.GetDarkened(2.0f); },
     {-0.2f, -0.4f, -0.6f, 1}},
    {"darkened -0.5 lightens", kBlue, [](const SmartColor& c) { return c.GetDarkened(-0.5f); },
     {0.6f, 0.7f, 0.8f, 0.75f}},
    {"burnt 0.5", kWarm, [](const SmartColor& c) { return c.GetBurnt(0.5f); }, {0.55f, 0.25f, -0.05f, 1}},
    {"burnt 0 only makes opaque", kWarm, [](const SmartColor& c) { return c.GetBurnt(0.0f); },
     {0.9f, 0.5f, 0.1f, 1}},
    {"blended colour 0.25", kBlue, [](const SmartColor& c) { return c.GetBlended(Color{1, 0, 0, 1}, 0.25f); },
     {0.4f, 0.3f, 0.45f, 0.625f}},
    {"blended smart 0.25", kBlue, [](const SmartColor& c) { return c.GetBlended(SmartColor::Red(), 0.25f); },
     {0.4f, 0.3f, 0.45f, 0.625f}},
    {"blended 1.5 acts as 1", kBlue, [](const SmartColor& c) { return c.GetBlended(SmartColor::Red(), 1.5f); },
     {1, 0, 0, 1}},
    {"blended -1 acts as 0", kBlue, [](const SmartColor& c) { return c.GetBlended(SmartColor::Red(), -1.0f); },
     kBlue},
    {"half", kBlue, [](const SmartColor& c) { return c.GetHalfAsColor(); }, {0.1f, 0.2f, 0.3f, 0.5f}},
    {"half with alpha", kBlue, [](const SmartColor& c) { return c.GetHalfAsColor(true); }, {0.1f, 0.2f, 0.3f, 0.25f}},
    {"mult 3", kBlue, [](const SmartColor& c) { return c.GetMultAsColor(3.0f); }, {0.6f, 1.2f, 1.8f, 0.5f}},
    {"mult 3 with alpha", kBlue, [](const SmartColor& c) { return c.GetMultAsColor(3.0f, true); },
     {0.6f, 1.2f, 1.8f, 1.5f}},
    {"mult -1", kBlue, [](const SmartColor& c) { return c.GetMultAsColor(-1.0f); }, {-0.2f, -0.4f, -0.6f, 0.5f}},
    {"alpha mult 0.5", kBlue, [](const SmartColor& c) { return c.GetAlphaMultAsColor(0.5f); },
     {0.2f, 0.4f, 0.6f, 0.25f}},
    {"alpha mult 4", kBlue, [](const SmartColor& c) { return c.GetAlphaMultAsColor(4.0f); },
     {0.2f, 0.4f, 0.6f, 2.0f}},
};

TEST(SmartColorDerived, FollowTheFormulasWithoutClamping) {
    for (const auto& c : kDerivedCases) {
        SCOPED_TRACE(c.name);
        const SmartColor source(c.input);
        ExpectColorNear(c.apply(source), c.expected);
        // The source is compared without the tolerance helper: a getter has no business changing
        // it, so there is no rounding to allow for.
        EXPECT_EQ(source.color, c.input);
    }
}

TEST(SmartColorDerived, LighteningByANegativeAmountIsDarkening) {
    const SmartColor c(kBlue);
    // A negative amount hands over to the opposite method with the sign removed, and the results
    // must be equal, not merely near.
    EXPECT_EQ(c.GetLightened(-0.25f), c.GetDarkened(0.25f));
    // Both sides blend kBlue a quarter of the way to white: 0.4, 0.55, 0.7 with alpha 0.625.
    EXPECT_EQ(c.GetDarkened(-0.25f), c.GetLightened(0.25f));
}

TEST(SmartColorDerived, GrayDoubledPassesOne) {
    // 2 * 128 / 255 = 256 / 255 = 1.00392, kept above 1 because multiplying does not clamp. Alpha
    // is left alone unless the flag asks for it, as in the next line.
    ExpectColorNear(SmartColor::Gray().GetMult(2.0f).color, {1.00392f, 1.00392f, 1.00392f, 1.0f});
    ExpectColorNear(SmartColor::Gray().GetMult(2.0f, true).color, {1.00392f, 1.00392f, 1.00392f, 2.0f});
}

// Each copy form gives a new object holding what its colour form returns.
struct CopyCase {
    const char* name;
    std::function<SmartColor(const SmartColor&)> copy;
    std::function<Color(const SmartColor&)> value;
};

// No expected colour is listed: the colour form is the reference for the copy form, so both
// callables in a row must pass the same arguments. The naming differs between groups. For
// saturate, desaturate, lighten, darken, burn and blend the suffix Copy marks the form that
// returns an object; for half, mult and alpha mult the short name returns the object and AsColor
// marks the plain colour.
const CopyCase kCopyCases[] = {
    {"copy", [](const SmartColor& c) { return c.GetCopy(); }, [](const SmartColor& c) { return c.Get(); }},
    {"saturated", [](const SmartColor& c) { return c.GetSaturatedCopy(); },
     [](const SmartColor& c) { return c.GetSaturated(); }},
    {"saturated 0.5", [](const SmartColor& c) { return c.GetSaturatedCopy(0.5f); },
     [](const SmartColor& c) { return c.GetSaturated(0.5f); }},
    {"saturated clamp", [](const SmartColor& c) { return c.GetSaturatedCopy(true); },
     [](const SmartColor& c) { return c.GetSaturated(true); }},
    {"saturated 0.5 clamp", [](const SmartColor& c) { return c.GetSaturatedCopy(0.5f, true); },
     [](const SmartColor& c) { return c.GetSaturated(0.5f, true); }},
    {"desaturated", [](const SmartColor& c) { return c.GetDesaturatedCopy(); },
     [](const SmartColor& c) { return c.GetDesaturated(); }},
    {"desaturated 0.5", [](const SmartColor& c) { return c.GetDesaturatedCopy(0.5f); },
     [](const SmartColor& c) { return c.GetDesaturated(0.5f); }},
    {"lightened", [](const SmartColor& c) { return c.GetLightenedCopy(0.5f); },
     [](const SmartColor& c) { return c.GetLightened(0.5f); }},
    {"darkened", [](const SmartColor& c) { return c.GetDarkenedCopy(0.5f); },
     [](const SmartColor& c) { return c.GetDarkened(0.5f); }},
    {"burnt", [](const SmartColor& c) { return c.GetBurntCopy(0.5f); },
     [](const SmartColor& c) { return c.GetBurnt(0.5f); }},
    {"blended colour", [](const SmartColor& c) { return c.GetBlendedCopy(Color{1, 0, 0, 1}, 0.25f); },
     [](const SmartColor& c) { return c.GetBlended(Color{1, 0, 0, 1}, 0.25f); }},
    {"blended smart", [](const SmartColor& c) { return c.GetBlendedCopy(SmartColor::Red(), 0.25f); },
     [](const SmartColor& c) { return c.GetBlended(SmartColor::Red(), 0.25f); }},
    {"half", [](const SmartColor& c) { return c.GetHalf(); }, [](const SmartColor& c) { return c.GetHalfAsColor(); }},
    {"half with alpha", [](const SmartColor& c) { return c.GetHalf(true); },
     [](const SmartColor& c) { return c.GetHalfAsColor(true); }},
    {"mult", [](const SmartColor& c) { return c.GetMult(3.0f); },
     [](const SmartColor& c) { return c.GetMultAsColor(3.0f); }},
    {"mult with alpha", [](const SmartColor& c) { return c.GetMult(3.0f, true); },
     [](const SmartColor& c) { return c.GetMultAsColor(3.0f, true); }},
    {"alpha mult", [](const SmartColor& c) { return c.GetAlphaMult(0.5f); },
     [](const SmartColor& c) { return c.GetAlphaMultAsColor(0.5f); }},
};

TEST(SmartColorDerived, CopiesAreNewObjectsWithTheSameValue) {
    for (const auto& c : kCopyCases) {
        SCOPED_TRACE(c.name);
        const SmartColor source(kWarm);
        SmartColor copy = c.copy(source);
        EXPECT_EQ(copy.color, c.value(source));
        // Changing the copy and then looking at the source shows that they share no state. kWarm
        // has alpha 0.3, so a shared colour would be seen dropping to 0.
        copy.MakeInvisible();
        EXPECT_EQ(source.color, kWarm);
    }
}

// ---- in place ----

struct InPlaceCase {
    const char* name;
    Color input;
    // Takes a reference that is not const, as these methods write to the object, and returns the
    // colour they hand back so that the loop can check both.
    std::function<Color(SmartColor&)> apply;
    Color expected;
};

// Mostly the same inputs and numbers as the derived table, since the formulas are shared.
// Lighten(-0.5) acts as darkening by 0.5, which gives half of each channel and alpha 1.
const InPlaceCase kInPlaceCases[] = {
    {"Desaturate()", kWarm, [](SmartColor& c) { return c.Desaturate(); }, {0.5f, 0.5f, 0.5f, 1}},
    {"Desaturate(0.5)", kWarm, [](SmartColor& c) { return c.Desaturate(0.5f); }, {0.7f, 0.5f, 0.3f, 1}},
    {"Saturate(1)", kWarm, [](SmartColor& c) { return c.Saturate(1.0f); }, {1.3f, 0.5f, -0.3f, 1}},
    {"Saturate(0)", kWarm, [](SmartColor& c) { return c.Saturate(0.0f); }, {0.9f, 0.5f, 0.1f, 1}},
    {"Darken(2)", kBlue, [](SmartColor& c) { return c.Darken(2.0f); }, {-0.2f, -0.4f, -0.6f, 1}},
    {"Darken(0)", kBlue, [](SmartColor& c) { return c.Darken(0.0f); }, kBlue},
    {"Lighten(0.5)", kBlue, [](SmartColor& c) { return c.Lighten(0.5f); }, {0.6f, 0.7f, 0.8f, 0.75f}},
    {"Lighten(-0.5)", kBlue, [](SmartColor& c) { return c.Lighten(-0.5f); }, {0.1f, 0.2f, 0.3f, 1}},
};

TEST(SmartColorInPlace, ChangesThisAndReturnsTheNewColour) {
    for (const auto& c : kInPlaceCases) {
        SCOPED_TRACE(c.name);
        SmartColor color(c.input);
        // The call happens inside this line, so it must come before the check of the stored colour
        // below, which would otherwise still see the input.
        ExpectColorNear(c.apply(color), c.expected);
        ExpectColorNear(color.color, c.expected);
    }
}

TEST(SmartColorInPlace, AlphaSettersTouchOnlyAlpha) {
    SmartColor c(kBlue);
    c.MakeOpaque();
    EXPECT_EQ(c.color, (Color{0.2f, 0.4f, 0.6f, 1.0f}));
    c.MakeInvisible();
    EXPECT_EQ(c.color, (Color{0.2f, 0.4f, 0.6f, 0.0f}));
    // An integer argument is divided by 255 and a float is stored as given, so 51 and 0.2f mean
    // the same alpha while 1 and 1.0f are far apart.
    c.SetAlphaTo(51);
    EXPECT_FLOAT_EQ(c.a(), 0.2f);
    c.SetAlphaTo(1);  // an integer is 0..255: 1 is nearly transparent
    EXPECT_FLOAT_EQ(c.a(), 1.0f / 255.0f);
    c.SetAlphaTo(0.3f);
    EXPECT_FLOAT_EQ(c.a(), 0.3f);
    // No upper limit applies: 510 / 255 = 2.
    c.SetAlphaTo(510);
    EXPECT_FLOAT_EQ(c.a(), 2.0f);
    // After six changes of alpha the colour channels must still be the original floats, bit for
    // bit.
    EXPECT_EQ(c.rgb().r, 0.2f);
    EXPECT_EQ(c.rgb().b, 0.6f);
}

// ---- static formulas ----

TEST(SmartColorStatic, AverageAndLuminosityAreUnweighted) {
    // Quarters and halves are exact in binary, so the sum of 1.5 and the average of 0.5 carry no
    // rounding. The alpha of 0.1 must not enter either figure.
    const Color c{0.75f, 0.5f, 0.25f, 0.1f};
    EXPECT_FLOAT_EQ(SmartColor::GetAverage(c), 0.5f);
    // Luminosity is the plain sum of red, green and blue, not an average: channels within 0..1
    // give a range of 0 to 3, with white at the top.
    EXPECT_FLOAT_EQ(SmartColor::GetLuminosity(c), 1.5f);
    EXPECT_FLOAT_EQ(SmartColor::GetLuminosity(SmartColor(c)), 1.5f);
    // Channels outside 0..1 are summed as they are: 1.3 + 0.5 - 0.3 = 1.5.
    EXPECT_FLOAT_EQ(SmartColor(1.3f, 0.5f, -0.3f).GetLuminosity(), 1.5f);
    EXPECT_FLOAT_EQ(SmartColor::White().GetLuminosity(), 3.0f);
}

TEST(SmartColorStatic, LightestOfColoursPrefersTheFirstOnATie) {
    const Color first{0.75f, 0.5f, 0.25f, 1.0f};
    // Also sums to 1.5, which makes the tie exact. Its alpha of 0 shows that transparency does not
    // count against a colour.
    const Color second{0.5f, 0.5f, 0.5f, 0.0f};
    EXPECT_EQ(SmartColor::GetLightest(first, second), first);
    // With the arguments swapped the other colour wins, so the tie is settled by position and not
    // by some property of the colour.
    EXPECT_EQ(SmartColor::GetLightest(second, first), second);
    // The sum is 1.51, just enough to win from the second place.
    const Color brighter{0.5f, 0.5f, 0.51f, 1.0f};
    EXPECT_EQ(SmartColor::GetLightest(first, brighter), brighter);
}

TEST(SmartColorStatic, LightestOfSmartColoursReturnsOneOfTheObjects) {
    SmartColor first(0.75f, 0.5f, 0.25f);
    SmartColor second(0.5f, 0.5f, 0.5f);
    // Addresses are compared because the result is a reference to one of the arguments, not a new
    // object; it is valid only as long as that argument lives.
    EXPECT_EQ(&SmartColor::GetLightest(first, second), &first);
    EXPECT_EQ(&SmartColor::GetLightest(second, first), &second);
    // Arguments that are not const give a reference that can be written through, so the change
    // below lands in first.
    SmartColor& lightest = SmartColor::GetLightest(first, second);
    lightest.MakeInvisible();
    EXPECT_EQ(first.a(), 0.0f);
    // The shared colours are const, so this call needs a form that accepts and returns const
    // references.
    EXPECT_EQ(&SmartColor::GetLightest(SmartColor::Black(), SmartColor::White()), &SmartColor::White());
}

TEST(SmartColorStatic, FormulasMatchTheMembers) {
    EXPECT_EQ(SmartColor::GetSaturated(kWarm), SmartColor(kWarm).GetSaturated());
    // The static form is given the clamp flag and the member is not, yet they must agree. kWarm
    // saturates to 1.3 and -0.3, so any clamping would show.
    EXPECT_EQ(SmartColor::GetSaturated(kWarm, true), SmartColor(kWarm).GetSaturated());
    EXPECT_EQ(SmartColor::GetSaturated(kWarm, 0.5f, true), SmartColor(kWarm).GetSaturated(0.5f));
    EXPECT_EQ(SmartColor::GetDesaturated(kWarm), SmartColor(kWarm).GetDesaturated());
    EXPECT_EQ(SmartColor::GetDesaturated(kWarm, 0.5f), SmartColor(kWarm).GetDesaturated(0.5f));
    EXPECT_EQ(SmartColor::GetLightened(kBlue, 0.5f), SmartColor(kBlue).GetLightened(0.5f));
    EXPECT_EQ(SmartColor::GetDarkened(kBlue, 0.5f), SmartColor(kBlue).GetDarkened(0.5f));
}

TEST(SmartColorStatic, BlendOfSmartColoursIsANewObject) {
    const SmartColor from(kBlue);
    const SmartColor to(1.0f, 0.0f, 0.0f, 1.0f);
    SmartColor blended = SmartColor::GetBlended(from, to, 0.25f);
    ExpectColorNear(blended.color, {0.4f, 0.3f, 0.45f, 0.625f});
    // Changing the result and then checking both ends proves that the blend is a separate object,
    // unlike GetLightest, which returns one of its arguments.
    blended.MakeInvisible();
    EXPECT_EQ(from.color, kBlue);
    EXPECT_EQ(to.color, (Color{1, 0, 0, 1}));
    ExpectColorNear(SmartColor::GetBlended(kBlue, Color{1, 0, 0, 1}, 0.25f), {0.4f, 0.3f, 0.45f, 0.625f});
}

// ---- text ----

TEST(SmartColorText, ThreeOrFourChannelsWithOneDecimal) {
    struct Case {
        Color color;
        const char* text;
    };
    // Each channel is multiplied by 255 and written with one decimal, without clamping: 1.5 gives
    // 382.5 and -0.2 gives -51.0. The fourth number appears only when alpha is below 1, so 1.5 is
    // left out, while 0.99999 is written even though it rounds to 255.0.
    const Case cases[] = {
        {SmartColor::White().color, "255.0, 255.0, 255.0"},
        {{1.0f, 0.0f, 0.0f, 0.5f}, "255.0, 0.0, 0.0, 127.5"},
        {SmartColor::Gray().color, "128.0, 128.0, 128.0"},
        {SmartColor::Null().color, "0.0, 0.0, 0.0, 0.0"},
        {{0.5f, 0.2f, 1.5f, 1.0f}, "127.5, 51.0, 382.5"},
        {{-0.2f, 10.0f, 0.0f, 1.5f}, "-51.0, 2550.0, 0.0"},
        {{0.0f, 0.0f, 0.0f, 0.99999f}, "0.0, 0.0, 0.0, 255.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SmartColor(c.color).ToString(), c.text);
    }
}

TEST(SmartColorText, UsesTheCurrentLocalesDecimalPoint) {
    // A null name only asks for the current setting. The answer is copied into a string because
    // later setlocale calls may overwrite the buffer it points to.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    const char* comma = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        // A successful call also switches the locale, so the loop stops with the comma locale
        // active; a failed call changes nothing. Several spellings are tried because the names
        // differ between systems.
        if (std::setlocale(LC_NUMERIC, name)) {
            comma = name;
            break;
        }
    }
    // Skipping here needs no restoring, because none of the calls above took effect.
    if (!comma) GTEST_SKIP() << "no locale with a decimal comma installed";
    const std::string text = SmartColor(1.0f, 0.0f, 0.0f, 0.5f).ToString();
    // The locale belongs to the whole process, so it is put back before the check; tests that run
    // later expect a decimal point.
    std::setlocale(LC_NUMERIC, previous.c_str());
    // Only the decimal mark follows the locale; the separator between channels stays a comma and a
    // space.
    EXPECT_EQ(text, "255,0, 0,0, 0,0, 127,5");
}

}  // namespace
}  // namespace velvane
