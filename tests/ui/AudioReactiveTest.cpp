// The music-reactive pieces: the bass meter and the loudness meter on headless sound, beats
// from threshold crossings, the button pulse, and the speakers reading the loudness.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/GlobalsGuard.h"
#include "objects/SpeakerObj.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MathUtil.h"
#include "ui/AudioSpectre.h"
#include "ui/AudioSpectrum.h"
#include "ui/AudioSyncer.h"
#include "ui/SyncButton.h"

using namespace velvane;

namespace {

constexpr float kStep = 1.0f / 64;  // exact in binary: clocks add up without rounding

/// Resets the process-wide measurements around each test.
class AudioReactive : public ::testing::Test {
protected:
    AudioReactive() { engine.SetFixedStep(kStep); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    testutil::GlobalsGuard globals;  // first in, last out
    Engine engine;
};

// --- Beats ------------------------------------------------------------------------------------

/// Counts its beats.
struct CountingSyncer : AudioSyncer {
    int beats = 0;
    void OnBeat() override {
        AudioSyncer::OnBeat();
        ++beats;
    }
};

struct Stretch {
    float value;
    int frames;
};

struct BeatCase {
    const char* name;
    float bias, timeStep;
    std::vector<Stretch> levels;  // the bass level, frame by frame
    int beats;
};

void PrintTo(const BeatCase& c, std::ostream* os) { *os << c.name; }

class Beats : public AudioReactive, public ::testing::WithParamInterface<BeatCase> {};

TEST_P(Beats, ComeFromCrossingsOfTheThresholdAtMostOncePerTimeStep) {
    const BeatCase& c = GetParam();
    auto& syncer = engine.CreateObject("syncer").AddComponent<CountingSyncer>();
    syncer.bias = c.bias;
    syncer.timeStep = c.timeStep;
    for (const Stretch& r : c.levels)
        for (int i = 0; i < r.frames; ++i) {
            AudioSpectrum::spectrumValue = r.value;
            engine.Frame();
        }
    EXPECT_EQ(syncer.beats, c.beats);
}

// Frames are 1/64 s; a time step of 0.1 s is 6.4 frames.
INSTANTIATE_TEST_SUITE_P(
    AudioSyncer, Beats,
    ::testing::Values(BeatCase{"Silence", 0, 0.1f, {{0, 200}}, 0},
                      BeatCase{"SteadyLoudness", 10, 0.1f, {{0, 10}, {30, 200}}, 1},
                      BeatCase{"RisingAndFallingEachCount", 10, 0.1f, {{0, 10}, {30, 10}, {0, 10}, {30, 10}}, 3},
                      BeatCase{"TwoCrossingsWithinTimeStepGiveOne", 10, 0.1f, {{0, 10}, {30, 2}, {0, 10}}, 1},
                      BeatCase{"NoBeatBeforeTheFirstTimeStep", 10, 0.1f, {{0, 3}, {30, 10}}, 0},
                      BeatCase{"ReachingTheBiasIsNoCrossing", 10, 0.1f, {{0, 10}, {10, 10}, {0, 10}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The button pulse ---------------------------------------------------------------------------

class Pulse : public AudioReactive {
protected:
    Pulse() {
        button = &engine.CreateObject("button").AddComponent<SyncButton>();
        button->bias = 10;
        button->timeStep = 0;
        button->timeToBeat = 4 * kStep;
        button->restSmoothTime = 8;  // an eighth of the way back per frame
        button->beatScale = {2, 2, 1};
        button->restScale = {1, 1, 1};
    }
    /// One frame at this bass level.
    void Level(float value) {
        AudioSpectrum::spectrumValue = value;
        engine.Frame();
    }
    float Scale() const { return button->transform().localScale.x; }
    SyncButton* button;
};

TEST_F(Pulse, ABeatReachesTheBeatScaleInTimeToBeatThenEasesBackToRest) {
    Level(0);
    Level(30);  // the beat: the pulse starts from the rest scale
    EXPECT_TRUE(button->m_isBeat);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    const float expected[] = {1.25f, 1.5f, 1.75f};
    for (float e : expected) {
        Level(30);
        EXPECT_FLOAT_EQ(Scale(), e);
        EXPECT_TRUE(button->m_isBeat);
    }
    Level(30);
    EXPECT_EQ(button->transform().localScale, glm::vec3(2, 2, 1));
    EXPECT_FALSE(button->m_isBeat);
    Level(30);
    EXPECT_FLOAT_EQ(Scale(), 2.0f - 1.0f / 8);
    Frames(200);
    EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
}

TEST_F(Pulse, ABeatDuringAPulseRestartsItFromTheCurrentScale) {
    Level(0);
    Level(30);  // first beat
    Level(30);  // a quarter of the way
    ASSERT_FLOAT_EQ(Scale(), 1.25f);
    Level(0);   // second beat: a new pulse from 1.25
    EXPECT_FLOAT_EQ(Scale(), 1.25f);
    Level(0);
    EXPECT_FLOAT_EQ(Scale(), 1.25f + 0.75f / 4);
    Level(0);
    Level(0);
    EXPECT_TRUE(button->m_isBeat);  // the first pulse would have ended here
    Level(0);
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
    EXPECT_FALSE(button->m_isBeat);
}

TEST_F(Pulse, APulseOfNoLengthJumpsToTheBeatScaleAndEasesBackAtOnce) {
    button->timeToBeat = 0;
    Level(0);
    Level(30);
    EXPECT_FALSE(button->m_isBeat);
    EXPECT_FLOAT_EQ(Scale(), 2.0f - 1.0f / 8);
}

// --- The meters ---------------------------------------------------------------------------------

/// A looping clip of constant samples per channel (a steady level in the lowest band).
std::shared_ptr<AudioClip> Steady(std::vector<float> perChannel, int rate = 48000) {
    std::vector<float> samples;
    for (int i = 0; i < rate; ++i) samples.insert(samples.end(), perChannel.begin(), perChannel.end());
    return std::make_shared<AudioClip>("steady", int(perChannel.size()), rate, std::move(samples));
}

TEST_F(AudioReactive, TheSpectrumMeterPublishesTheLowestBandOfChannelZeroTimesHundred) {
    auto& music = engine.CreateObject("music").AddComponent<AudioSource>();
    music.clip = Steady({0.3f, 0.8f});
    music.loop = true;
    engine.CreateObject("meter").AddComponent<AudioSpectrum>();
    Frames(2);
    EXPECT_FLOAT_EQ(AudioSpectrum::spectrumValue, 0);  // nothing playing
    music.Play();
    Frames(2);
    EXPECT_NEAR(AudioSpectrum::spectrumValue, 30, 1e-3f);  // the left channel's level
    music.Stop();
    Frames(2);
    EXPECT_FLOAT_EQ(AudioSpectrum::spectrumValue, 0);
}

struct LogCapture {
    std::vector<std::pair<LogType, std::string>> seen;
    Subscription sub = Log::MessageReceived().Subscribe(
        [this](const std::string& text, const std::string&, LogType t) { seen.emplace_back(t, text); });
};

class Loudness : public AudioReactive {
protected:
    /// 1024 sample frames per second (play positions in whole samples): 0.2 in the first second
    /// of the clip, -0.6 in the second.
    Loudness() {
        std::vector<float> samples(2048, 0.2f);
        std::fill(samples.begin() + 1024, samples.end(), -0.6f);
        source = &engine.CreateObject("music").AddComponent<AudioSource>();
        source->clip = std::make_shared<AudioClip>("two levels", 1, 1024, std::move(samples));
        SceneObject& o = engine.CreateObject("meter");
        o.SetActive(false);
        meter = &o.AddComponent<AudioSpectre>();
        meter->audioSource = source;
        meter->sampleDataLength = 100;
        meter->updateStep = 4 * kStep;
        o.SetActive(true);
    }
    /// Puts the play position at a sample and runs to the next measurement.
    float MeasureAt(int sample) {
        source->SetTimeSamples(sample);
        Frames(4);
        return AudioSpectre::clipLoudness;
    }
    AudioSource* source;
    AudioSpectre* meter;
};

TEST_F(Loudness, IsTheMeanAbsoluteSampleFromThePlayPositionDividedByDiv) {
    struct Case {
        int sample;
        float div, loudness;
    } cases[] = {
        {0, 1, 0.2f},     {512, 1, 0.2f},  {1024, 1, 0.6f}, {974, 1, 0.4f},  // half of each level
        {1998, 1, 0.4f},                                                     // wraps round to the start
        {1200, 2, 0.3f},
    };
    for (const Case& c : cases) {
        meter->div = c.div;
        EXPECT_NEAR(MeasureAt(c.sample), c.loudness, 1e-5f) << c.sample << " / " << c.div;
    }
}

TEST_F(Loudness, IsMeasuredOnlyEveryUpdateStep) {
    source->SetTimeSamples(1500);
    Frames(3);
    EXPECT_FLOAT_EQ(AudioSpectre::clipLoudness, 0);
    Frames(1);
    EXPECT_NEAR(AudioSpectre::clipLoudness, 0.6f, 1e-5f);
    source->SetTimeSamples(100);
    Frames(3);
    EXPECT_NEAR(AudioSpectre::clipLoudness, 0.6f, 1e-5f);
    Frames(1);
    EXPECT_NEAR(AudioSpectre::clipLoudness, 0.2f, 1e-5f);
}

TEST_F(Loudness, FollowsAPlayingSource) {
    source->Play();
    Frames(48);  // measured in frame 48, from where the frames before left the source: 0.734 s
    EXPECT_NEAR(AudioSpectre::clipLoudness, 0.2f, 1e-5f);
    Frames(24);  // in frame 72, from 1.109 s
    EXPECT_NEAR(AudioSpectre::clipLoudness, 0.6f, 1e-5f);
}

TEST_F(AudioReactive, ALoudnessMeterWithoutSourceSaysSoAndMeasuresNothing) {
    LogCapture log;
    auto& meter = engine.CreateObject("meter").AddComponent<AudioSpectre>();
    meter.updateStep = kStep;
    ASSERT_EQ(log.seen.size(), 1u);
    EXPECT_EQ(log.seen[0].first, LogType::Error);
    EXPECT_NE(log.seen[0].second.find("AudioSpectre"), std::string::npos);
    EXPECT_NE(log.seen[0].second.find("audioSource"), std::string::npos);
    AudioSpectre::clipLoudness = 0.5f;
    Frames(5);
    EXPECT_FLOAT_EQ(AudioSpectre::clipLoudness, 0.5f);  // the last figure stands
}

TEST_F(Loudness, AMeterOfNoSamplesMeasuresNothing) {
    SceneObject& o = engine.CreateObject("empty meter");
    o.SetActive(false);
    auto& empty = o.AddComponent<AudioSpectre>();
    empty.audioSource = source;
    empty.sampleDataLength = 0;
    empty.updateStep = kStep;
    o.SetActive(true);
    meter->SetEnabled(false);
    AudioSpectre::clipLoudness = 0.25f;
    Frames(3);
    EXPECT_FLOAT_EQ(AudioSpectre::clipLoudness, 0.25f);  // no mean of nothing (0 / 0)
}

TEST_F(AudioReactive, SpeakersShakeWithTheMeasuredLoudness) {
    auto& music = engine.CreateObject("music").AddComponent<AudioSource>();
    music.clip = Steady({-0.5f}, 1024);
    SceneObject& m = engine.CreateObject("meter");
    m.SetActive(false);
    auto& meter = m.AddComponent<AudioSpectre>();
    meter.audioSource = &music;
    meter.updateStep = kStep;
    m.SetActive(true);
    EXPECT_EQ(SpeakerObj::musicLoudness, &AudioSpectre::clipLoudness);

    SceneObject& speakerObject = engine.CreateObject("speaker");
    auto& speaker = engine.CreateObject("speaker decor").AddComponent<SpeakerObj>();
    speaker.speaker = &speakerObject;
    Frames(2);
    EXPECT_NEAR(speakerObject.transform.localScale.x, Lerp(0.715f, 0.8f, 0.5f), 1e-6f);
    EXPECT_NEAR(speakerObject.transform.localPosition.z, Lerp(0.28f, 0.35f, 0.5f), 1e-6f);
}

}  // namespace
