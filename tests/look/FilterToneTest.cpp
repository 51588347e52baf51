// Filter tone: what the filter materials are given for a level's filter values. None stays
// none, a stronger level value never draws weaker, and no value draws past the filter's cap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "look/FilterTone.h"

using namespace velvane;

namespace {

using Values = FilterTone::Values;

/// How strongly values of a kind show (0: not at all), in the unit its cap is given in.
float Strength(FilterKind kind, const Values& v) {
    switch (kind) {
        case FilterKind::ChromaticAberration: return std::hypot(v[0], v[1]);
        case FilterKind::GrayScale: return std::max(v[3], 0.0f);
        case FilterKind::Glitch: return std::max((FilterTone::kGlitchOff - v[0]) / FilterTone::kGlitchOff, 0.0f);
        default: return std::max(v[0], 0.0f);
    }
}

struct KindCase {
    std::string name;
    FilterKind kind;
    std::vector<Values> none;                // values that show nothing
    std::function<Values(float)> level;      // level values growing in strength with t in 0..1
    float cap;                               // of the default tone, in the unit of Strength
};

std::vector<KindCase> Kinds() {
    const FilterTone tone;
    return {
        {"chromatic aberration", FilterKind::ChromaticAberration, {{0, 0}},
         [](float t) { return Values{0.05f * t, -0.02f * t}; }, tone.aberrationCap},
        {"gray scale", FilterKind::GrayScale, {{1, 1, 1, 0}, {0.6f, 0.9f, 1, -0.5f}},
         [](float t) { return Values{0.6f, 0.9f, 1, 1.5f * t}; }, tone.grayCap},
        {"glitch", FilterKind::Glitch, {{3.1f}, {3.5f}, {9}},
         [](float t) { return Values{3.1f - 4.1f * t}; }, tone.glitchCap},  // on to below block size 0
        {"scan lines", FilterKind::ScanLines, {{0}, {-1}}, [](float t) { return Values{1.5f * t}; }, tone.scanLineCap},
    };
}

TEST(FilterTone, NoneStaysNoneStrongerNeverDrawsWeakerAndNothingPassesTheCap) {
    const FilterTone tone;
    for (const KindCase& c : Kinds()) {
        SCOPED_TRACE(c.name);
        for (const Values& v : c.none) EXPECT_EQ(Strength(c.kind, tone.Shown(c.kind, v)), 0.0f) << v[0] << " " << v[3];
        float before = 0;
        for (int i = 1; i <= 200; ++i) {
            const float t = float(i) / 200;
            const float level = Strength(c.kind, c.level(t));
            const float shown = Strength(c.kind, tone.Shown(c.kind, c.level(t)));
            EXPECT_GT(shown, 0.0f) << "a filter the level shows is drawn, at t " << t;
            // A split's length, measured again from its two offsets, may be off in its last bit.
            EXPECT_GE(shown, before * (1 - 1e-6f)) << "t " << t;
            EXPECT_LE(shown, level + 1e-6f) << "never stronger than the level's, at t " << t;
            EXPECT_LE(shown, c.cap * (1 + 1e-6f)) << "t " << t;
            before = shown;
        }
        EXPECT_GT(before, 0.9f * c.cap) << "the strongest values come close to the cap";
    }
}

TEST(FilterTone, WeakValuesAreDrawnAsTheLevelGivesThem) {
    const FilterTone tone;
    for (const KindCase& c : Kinds()) {
        SCOPED_TRACE(c.name);
        for (float t = 0.001f; Strength(c.kind, c.level(t)) < 0.45f * c.cap; t += 0.001f) {
            const Values level = c.level(t), shown = tone.Shown(c.kind, level);
            for (size_t k = 0; k < level.size(); ++k) EXPECT_NEAR(shown[k], level[k], 1e-6f) << "t " << t;
        }
    }
}

TEST(FilterTone, ToningKeepsWhatIsNotStrength) {
    const FilterTone tone;
    const Values split = tone.Shown(FilterKind::ChromaticAberration, {0.03f, -0.04f});
    EXPECT_NEAR(split[0] / split[1], -0.75f, 1e-5f) << "the split keeps its direction";
    EXPECT_LT(split[0], 0.03f);

    const Values gray = tone.Shown(FilterKind::GrayScale, {0.6f, 0.9f, 1, 1});
    EXPECT_EQ((std::vector<float>{gray[0], gray[1], gray[2]}), (std::vector<float>{0.6f, 0.9f, 1}))
        << "the tint's colour is the level's";
    EXPECT_LT(gray[3], tone.grayCap);

    // A hue shift keeps brightness: drawn as given, so a sweep round the circle never jumps.
    for (float shift : {-0.49f, 0.25f, 0.5f, 0.51f, 2.05f})
        EXPECT_EQ(tone.Shown(FilterKind::HueShift, {shift})[0], shift);

    EXPECT_LT(tone.Shown(FilterKind::Glitch, {0})[0], FilterTone::kGlitchOff) << "a full glitch still shows";
    EXPECT_GT(tone.Shown(FilterKind::Glitch, {0})[0], 0.0f) << "but gentler";
}

// The plain and the inverted picture blended half and half are one flat grey: the negative
// steps over that middle, and its weak and its full ends are drawn as the level gives them.
TEST(FilterTone, TheNegativeStepsOverItsGreyMiddleAndAFullOneStaysFull) {
    const FilterTone tone;
    const auto shown = [&](float share) { return tone.Shown(FilterKind::Negative, {share})[0]; };
    for (float none : {0.0f, -0.3f}) EXPECT_EQ(shown(none), none);
    for (float as : {0.1f, 0.9f, 1.0f, 1.2f}) EXPECT_NEAR(shown(as), as, 1e-6f);
    float before = 0;
    for (int i = 1; i <= 400; ++i) {
        const float share = float(i) / 400, now = shown(share);
        EXPECT_GE(now, before) << share;
        EXPECT_TRUE(now <= tone.negativeCap || now >= 1 - tone.negativeCap) << share << " drawn " << now;
        before = now;
    }
}

TEST(FilterTone, FullDrawsEveryValueAsItIs) {
    const FilterTone full = FilterTone::Full();
    for (const KindCase& c : Kinds()) {
        SCOPED_TRACE(c.name);
        for (float t : {0.0f, 0.3f, 1.0f}) {
            const Values level = c.level(t);
            EXPECT_EQ(full.Shown(c.kind, level), level) << "t " << t;
        }
    }
}

TEST(SoftCap, BendsTowardsTheCapWithoutAKink) {
    EXPECT_EQ(SoftCap(0.2f, 0.5f), 0.2f);
    EXPECT_EQ(SoftCap(-0.2f, 0.5f), -0.2f);
    EXPECT_EQ(SoftCap(3.0f, INFINITY), 3.0f);
    // Just past the knee the value still grows at about its own rate.
    EXPECT_NEAR(SoftCap(0.2501f, 0.5f) - SoftCap(0.25f, 0.5f), 0.0001f, 1e-6f);
    EXPECT_LT(SoftCap(1e6f, 0.5f), 0.5f + 1e-6f);
    EXPECT_NEAR(SoftCap(-1e6f, 0.5f), -0.5f, 1e-6f);
    EXPECT_TRUE(std::isnan(SoftCap(NAN, 0.5f)));
}

}  // namespace
