// Mixing voices into a stereo block: channel mapping, gain, pitch against the output rate,
// clip ends and loops, and clamping.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioMixdown.h"

using namespace velvane;

namespace {

// Both sides are compared over three output frames at the clips' own rate, so each output frame
// reads one clip frame and a single left/right pair describes the whole block.
TEST(AudioMixdownTest, ChannelsGainAndSumming) {
    const AudioClip mono("mono", 1, 100, std::vector<float>(100, 0.5f));
    const AudioClip stereo("stereo", 2, 100, {0.1f, -0.2f, 0.1f, -0.2f, 0.1f, -0.2f});
    // Channels three and four hold 0.9, so a leak of either into the stereo output would stand out
    // against the expected 0.3 and 0.4.
    const AudioClip quad("quad", 4, 100, {0.3f, 0.4f, 0.9f, 0.9f, 0.3f, 0.4f, 0.9f, 0.9f, 0.3f, 0.4f, 0.9f, 0.9f});
    struct Case {
        const char* name;
        std::vector<AudioSource::Voice> voices;
        float left, right;
    };
    // A voice lists clip, position, gain, pitch and loop. In the summing case the mono sample
    // reaches both sides: 0.5 + 0.1 = 0.6 on the left, 0.5 - 0.2 = 0.3 on the right.
    const std::vector<Case> cases{
        {"mono to both sides at gain", {{&mono, 0, 0.5f, 1, false}}, 0.25f, 0.25f},
        {"stereo keeps its sides", {{&stereo, 0, 1, 1, false}}, 0.1f, -0.2f},
        {"more channels: the first two", {{&quad, 0, 1, 1, false}}, 0.3f, 0.4f},
        {"voices add", {{&mono, 0, 1, 1, false}, {&stereo, 0, 1, 1, false}}, 0.6f, 0.3f},
        {"silent voice", {{&mono, 0, 0, 1, false}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> out(2 * 3, 0.0f);
        MixVoices(c.voices, 100, out);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(out[2 * i], c.left, 1e-6f);
            EXPECT_NEAR(out[2 * i + 1], c.right, 1e-6f);
        }
    }
}

TEST(AudioMixdownTest, PositionPitchRateEndsAndLoops) {
    std::vector<float> ramp(10);
    // Each sample spells out its own frame number, so an expected 0.7 means that frame 7 was read.
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = float(i) / 10.0f;
    const AudioClip clip("ramp", 1, 10, ramp);
    struct Case {
        const char* name;
        AudioSource::Voice voice;
        int outputRate;
        std::vector<float> left;
    };
    // The read position moves by pitch * clip rate / output rate per output frame. At output rate
    // 20 that is 1 * 10 / 20 = 0.5, so the second value lies halfway between frames 2 and 3: 0.25.
    const std::vector<Case> cases{
        {"from its position", {&clip, 6, 1, 1, false}, 10, {0.6f, 0.7f, 0.8f, 0.9f, 0, 0}},
        {"double pitch", {&clip, 0, 1, 2, false}, 10, {0, 0.2f, 0.4f, 0.6f, 0.8f, 0}},
        {"output at twice the clip's rate", {&clip, 2, 1, 1, false}, 20, {0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.45f}},
        {"loops round", {&clip, 8, 1, 1, true}, 10, {0.8f, 0.9f, 0, 0.1f, 0.2f, 0.3f}},
        {"paused by pitch 0", {&clip, 3, 1, 0, false}, 10, {0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> out(2 * c.left.size(), 0.0f);
        MixVoices(std::span(&c.voice, 1), c.outputRate, out);
        for (size_t i = 0; i < c.left.size(); ++i) EXPECT_NEAR(out[2 * i], c.left[i], 1e-5f) << "frame " << i;
    }
}

TEST(AudioMixdownTest, ClampKeepsTheDeviceRange) {
    // NaN and infinity come out as 0, not as the nearest limit, while finite values are cut to -1
    // and 1.
    std::vector<float> s{-3, -0.5f, 0.5f, 2, NAN, INFINITY};
    ClampSamples(s);
    EXPECT_EQ(s, (std::vector<float>{-1, -0.5f, 0.5f, 1, 0, 0}));
}

}  // namespace
