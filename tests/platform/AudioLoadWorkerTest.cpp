// Loading off the frame loop: the worker decodes while frames go on, completes on the caller's
// thread, and nothing is left hanging when it closes; music played before its clip has loaded
// is heard from the right place once it has.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "platform/AudioClip.h"
#include "platform/AudioLoadWorker.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Mp3Decoder.h"
#include "platform/Services.h"

using namespace velvane;
using namespace std::chrono_literals;

namespace {

const std::string kFixture = (fs::path(VELVANE_FIXTURES) / "audio" / "sine440-mono-44k.mp3").string();

/// Polls `done` for up to five seconds.
template <typename F> bool Eventually(F done) {
    for (int i = 0; i < 5000 && !done(); ++i) std::this_thread::sleep_for(1ms);
    return done();
}

/// A decoder that says when it has begun and then waits until the test lets it go.
struct Gate {
    std::promise<void> open;
    std::shared_future<void> opened = open.get_future().share();
    std::atomic<int> begun{0};
    AudioLoadWorker::DecodeFunction Decoder() {
        return [this, f = opened](const AudioLoadRequest& r) {
            ++begun;
            f.wait();
            return DecodeMp3(Files::ReadBytes(r.path()));
        };
    }
};

TEST(AudioLoadWorkerTest, DecodesAsideAndCompletesOnlyWhenCollected) {
    Gate gate;
    AudioLoadWorker worker(gate.Decoder());
    auto request = std::make_shared<AudioLoadRequest>(kFixture, AudioType::MPEG);
    worker.Submit(request);
    // While the decode runs, collecting never waits and finds nothing.
    EXPECT_TRUE(worker.CompleteFinished().empty());
    EXPECT_EQ(worker.unfinished(), 1u);
    EXPECT_EQ(request->clip()->loadState(), AudioDataLoadState::Loading);

    gate.open.set_value();
    ASSERT_TRUE(Eventually([&] { return worker.finishedWaiting() == 1; }));
    // Decoded, but the clip changes only when the owner collects it.
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->clip()->loadState(), AudioDataLoadState::Loading);
    const auto done = worker.CompleteFinished();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0], request);
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(request->error().empty());
    EXPECT_EQ(request->clip()->frequency(), 44100);
    EXPECT_EQ(worker.unfinished(), 0u);
}

TEST(AudioLoadWorkerTest, DecodeErrorsFailTheirRequestOnly) {
    AudioLoadWorker worker([](const AudioLoadRequest& r) { return DecodeMp3(Files::ReadBytes(r.path())); });
    auto missing = std::make_shared<AudioLoadRequest>("/nonexistent/song.mp3", AudioType::MPEG);
    auto good = std::make_shared<AudioLoadRequest>(kFixture, AudioType::MPEG);
    worker.Submit(missing);
    worker.Submit(good);
    ASSERT_TRUE(Eventually([&] { return worker.finishedWaiting() == 2; }));
    worker.CompleteFinished();
    EXPECT_TRUE(missing->isDone());
    EXPECT_EQ(missing->clip(), nullptr);
    EXPECT_NE(missing->error().find("song.mp3"), std::string::npos);
    ASSERT_NE(good->clip(), nullptr);
    EXPECT_TRUE(good->clip()->isLoaded());
}

TEST(AudioLoadWorkerTest, ClosingLeavesNoRequestWaiting) {
    Gate gate;
    std::vector<std::shared_ptr<AudioLoadRequest>> requests;
    {
        AudioLoadWorker worker(gate.Decoder());
        for (int i = 0; i < 4; ++i) {
            requests.push_back(std::make_shared<AudioLoadRequest>(kFixture, AudioType::MPEG));
            worker.Submit(requests.back());
        }
        ASSERT_TRUE(Eventually([&] { return gate.begun == 1; }));
        gate.open.set_value();  // the one being decoded finishes; the rest may never begin
    }
    for (const auto& r : requests) {
        EXPECT_TRUE(r->isDone());
        if (r->clip() == nullptr) {
            EXPECT_EQ(r->error(), "the audio system closed before the clip was loaded");
        }
    }
    ASSERT_NE(requests[0]->clip(), nullptr);
    EXPECT_TRUE(requests[0]->clip()->isLoaded());
}

// --- Music played before its clip has loaded --------------------------------------------------

TEST(LateStartTest, PositionRunsOnWhileTheClipLoads) {
    struct Case {
        const char* name;
        float seconds;  // clip length; 0: the load fails
        bool loop;
        bool playing;   // after loading and one more frame
        float time;
    };
    const Case cases[] = {
        {"long enough", 10, false, true, 2.6f},
        {"ended while loading", 2, false, false, 0},
        {"looped round while loading", 2, true, true, 0.6f},
        {"load failed", 0, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        engine.SetFixedStep(0.1f);
        auto& source = engine.CreateObject("music").AddComponent<AudioSource>();
        auto clip = std::make_shared<AudioClip>("song");  // still loading
        source.clip = clip;
        source.loop = c.loop;
        source.SetTime(2.0f);  // a run started part-way along the track
        source.Play();
        EXPECT_TRUE(source.isPlaying());
        for (int i = 0; i < 5; ++i) engine.Frame();
        EXPECT_NEAR(source.time(), 2.5f, 1e-4f);

        // A ramp: each sample tells its own time.
        const int rate = 1000, frames = int(c.seconds * rate);
        std::vector<float> ramp(size_t(std::max(frames, 0)));
        for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = float(i) / float(rate) / 10.0f;
        if (c.seconds > 0) clip->FinishLoading(1, rate, ramp);
        else clip->FailLoading();
        engine.Frame();
        EXPECT_EQ(source.isPlaying(), c.playing);
        EXPECT_NEAR(source.time(), c.time, 1e-4f);
        if (c.playing) {
            // Heard from the position reached, not from where Play was called.
            std::vector<float> out(1);
            Services::Of(engine).audio().GetOutputData(out, 0);
            EXPECT_NEAR(out[0] * 10.0f, c.time, 0.01f);
        }
    }
}

TEST(LateStartTest, PauseAndStopWhileLoading) {
    Engine engine;
    engine.SetFixedStep(0.1f);
    auto& source = engine.CreateObject("music").AddComponent<AudioSource>();
    source.clip = std::make_shared<AudioClip>("song");
    source.Play();
    engine.Frame();
    source.Pause();
    engine.Frame();
    EXPECT_NEAR(source.time(), 0.1f, 1e-5f);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    engine.Frame();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
}

}  // namespace
