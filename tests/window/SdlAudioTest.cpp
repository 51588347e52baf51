// The SDL sound device, on SDL's dummy driver unless SDL_AUDIODRIVER says otherwise: tones reach
// the output at their pitch and gain, latency stays bounded after a long frame, and an MP3
// decoded on the worker thread is heard from the right place when a source started early.
// Skips when SDL audio cannot open at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/AudioClip.h"
#include "platform/AudioMixer.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Services.h"
#include "platform/backends/sdlAudio.h"

using namespace velvane;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kFrame = 1.0f / 60;

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // keeps a driver asked for by the environment
        Services& services = Services::Of(engine);  // drops the last test's services, closing its device
        std::string error;
        auto opened = SdlAudioSystem::Open(error);
        if (!opened->hasDevice()) GTEST_SKIP() << "SDL audio cannot open: " << error;
        audio = opened.get();
        services.SetAudioSystem(std::move(opened));
        source = &engine.CreateObject("music").AddComponent<AudioSource>();
    }
    /// Frames at about the real pace, so the device takes what is queued.
    void Frames(int n, float seconds = kFrame) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(seconds);
            std::this_thread::sleep_for(std::chrono::duration<float>(seconds));
        }
    }
    std::shared_ptr<AudioClip> Tone(double frequency, float amplitude, double seconds) {
        const int rate = audio->outputSampleRate();
        std::vector<float> s(size_t(seconds * rate));
        for (size_t i = 0; i < s.size(); ++i) s[i] = float(amplitude * std::sin(2 * kPi * frequency * double(i) / rate));
        return std::make_shared<AudioClip>("tone", 1, rate, std::move(s));
    }
    std::vector<float> Spectrum(size_t bands) {
        std::vector<float> out(bands);
        audio->GetOutputSpectrum(out, 0, FftWindow::Hamming);
        return out;
    }
    static size_t Loudest(const std::vector<float>& b) { return size_t(std::max_element(b.begin(), b.end()) - b.begin()); }

    Engine engine;
    SdlAudioSystem* audio = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(SdlAudioTest, ToneReachesTheOutputAtItsPitchAndGain) {
    const double band10 = 10.0 * audio->outputSampleRate() / 256;
    source->clip = Tone(band10, 0.8f, 5);
    source->loop = true;
    source->Play();
    Frames(30);
    std::vector<float> bands = Spectrum(128);
    EXPECT_EQ(Loudest(bands), 10u);
    EXPECT_NEAR(bands[10], 0.8f, 0.05f);
    EXPECT_NEAR(source->time(), 30 * kFrame, 1e-3f);
    EXPECT_GT(audio->queuedSeconds(), 0.0f);

    AudioMixer music("music");
    music.SetFloat("volume", -6.0206f);  // half the amplitude
    source->outputMixer = &music;
    Frames(30);  // longer than the latency: what is heard now was mixed at the new gain
    EXPECT_NEAR(Spectrum(128)[10], 0.4f, 0.03f);
    music.SetFloat("volume", -80);
    Frames(30);
    std::vector<float> heard(1024);
    audio->GetOutputData(heard, 1);
    EXPECT_EQ(*std::max_element(heard.begin(), heard.end()), 0.0f);
}

TEST_F(SdlAudioTest, LatencyStaysBoundedAfterALongFrame) {
    source->clip = Tone(440, 0.5f, 10);
    source->Play();
    Frames(10);
    audio->Update(1.0f);  // a stall (longer than the engine lets a frame be): a second mixed at once
    EXPECT_LT(audio->queuedSeconds(), 0.5f);
    EXPECT_NEAR(source->time(), 10 * kFrame + 1.0f, 1e-3f);  // the positions do not drop anything
    Frames(20);
    EXPECT_LT(audio->queuedSeconds(), 0.2f);
}

TEST_F(SdlAudioTest, Mp3DecodedAsideIsHeardFromWhereTheRunHasGot) {
    const std::string file = (fs::path(VELVANE_FIXTURES) / "audio" / "sine440-mono-44k.mp3").string();
    auto request = LoadClipFromFile("file://" + file, AudioType::MPEG);
    // The run starts before the music has decoded, part-way into it.
    source->clip = request->clip();
    source->SetTime(0.25f);
    source->Play();
    Frames(1);
    EXPECT_FALSE(request->isDone());  // never completed in the frame that handed it over
    int frames = 1;
    for (; frames < 300 && !request->isDone(); ++frames) Frames(1);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "");
    EXPECT_TRUE(source->clip->isLoaded());
    EXPECT_EQ(audio->loadsInProgress(), 0u);
    EXPECT_NEAR(source->time(), 0.25f + float(frames) * kFrame, 1e-3f);
    ASSERT_LT(source->time(), 0.6f) << "this machine is too slow for the check below";
    Frames(12);  // the latency
    const std::vector<float> bands = Spectrum(1024);
    EXPECT_NEAR(double(Loudest(bands)), 440.0 * 2048 / audio->outputSampleRate(), 1.0);
}

}  // namespace
