// The synthesized sound effects: every name gives a clip of its length that is heard, peaks
// where it should, starts and ends at silence, sweeps the right way and is the same every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioSystem.h"
#include "platform/SoundEffects.h"

using namespace velvane;

namespace {

std::vector<float> Samples(const AudioClip& c) {
    std::vector<float> s(size_t(c.samples()));
    c.GetData(s, 0);
    return s;
}

/// The energy-weighted mean frequency of 2048 samples from `start`.
double Centroid(const std::vector<float>& s, size_t start, int rate) {
    constexpr size_t n = 2048;
    std::vector<float> window(s.begin() + long(start), s.begin() + long(start + n)), bands(n / 2);
    ComputeSpectrum(window, bands, FftWindow::Hann);
    double sum = 0, weighted = 0;
    for (size_t k = 1; k < bands.size(); ++k) {
        const double e = double(bands[k]) * bands[k];
        sum += e;
        weighted += e * double(k) * rate / double(n);
    }
    return weighted / sum;
}

TEST(SoundEffectsTest, EveryEffectIsHeardForItsLength) {
    struct Case {
        const char* name;
        float seconds;
        int sweep;  // +1: the sound rises, -1: it sinks, 0: not checked
    };
    const std::vector<Case> cases{
        {"jump", 0.2f, +1}, {"superJump", 0.45f, +1}, {"hit", 0.35f, -1},       {"gem", 0.29f, 0},
        {"crown", 0.67f, +1}, {"fallingGroup", 0.55f, -1}, {"box", 0.2f, 0}, {"click", 0.04f, 0},
        {"finish", 0.9f, 0}, {"fall", 0.6f, -1},
    };
    ASSERT_EQ(SoundEffects::Names().size(), cases.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto clip = SoundEffects::Synthesize(c.name, 44100);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), 44100);
        EXPECT_NEAR(clip->length(), c.seconds, 0.001f);
        const std::vector<float> s = Samples(*clip);
        double energy = 0;
        float peak = 0;
        for (float v : s) {
            energy += double(v) * v;
            peak = std::max(peak, std::abs(v));
        }
        EXPECT_GT(std::sqrt(energy / double(s.size())), 0.05);  // clearly audible, not a blip
        EXPECT_NEAR(peak, 0.8f, 1e-4f);
        EXPECT_LT(std::abs(s.front()), 0.01f);  // no click at either end
        EXPECT_LT(std::abs(s.back()), 0.01f);
        if (c.sweep != 0) {
            const double early = Centroid(s, 0, 44100), late = Centroid(s, s.size() - 2048 - s.size() / 10, 44100);
            EXPECT_EQ(late > early ? +1 : -1, c.sweep) << "from " << early << " Hz to " << late << " Hz";
        }
    }
}

TEST(SoundEffectsTest, SameEveryTimeAtAnyRateUnknownNamesGiveNothing) {
    const auto a = SoundEffects::Synthesize("hit", 22050), b = SoundEffects::Synthesize("hit", 22050);
    EXPECT_EQ(Samples(*a), Samples(*b));
    EXPECT_NEAR(a->length(), SoundEffects::Synthesize("hit", 48000)->length(), 1e-4f);
    EXPECT_EQ(SoundEffects::Synthesize("Jump"), nullptr);
    EXPECT_EQ(SoundEffects::Synthesize("jump", 0), nullptr);

    const SoundEffects& shared = SoundEffects::Shared();
    for (std::string_view n : SoundEffects::Names()) {
        ASSERT_NE(shared.Get(n), nullptr) << n;
        EXPECT_TRUE(shared.Get(n)->isLoaded());
    }
    EXPECT_EQ(shared.Get("laser"), nullptr);
    EXPECT_EQ(shared.Get("gem"), shared.Get("gem"));  // made once
}

}  // namespace
