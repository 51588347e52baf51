// Audio: play positions in fixed-step frames, seeking, looping, ending, one-shots, clip data, the
// spectrum, WAV decoding and clip loading through requests and decoders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/AudioClip.h"
#include "platform/AudioMixer.h"
#include "platform/AudioSource.h"
#include "platform/AudioSystem.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Services.h"

using namespace velvane;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Samples are interleaved: a frame's value is pushed once per channel, so the result holds frames
// * channels floats and all channels carry the same tone.
std::vector<float> Sine(double frequency, int rate, int frames, int channels = 1, float amplitude = 1) {
    std::vector<float> s;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) s.push_back(float(amplitude * std::sin(2 * kPi * frequency * i / rate)));
    return s;
}

// Ties go to the lowest index, as max_element returns the first largest element; an all-zero or
// empty vector therefore gives 0.
size_t Loudest(const std::vector<float>& bands) {
    return size_t(std::max_element(bands.begin(), bands.end()) - bands.begin());
}

// Collects log messages while it is in scope. The handler holds this object's address, so an
// instance must stay where it was built, and seen is declared before sub so that it is constructed
// first and destroyed last.
struct LogCapture {
    std::vector<std::pair<LogType, std::string>> seen;
    Subscription sub = Log::MessageReceived().Subscribe(
        [this](const std::string& text, const std::string&, LogType t) { seen.emplace_back(t, text); });
    // The type must match exactly, the text just has to contain the given part.
    bool Has(LogType t, const std::string& part) const {
        return std::any_of(seen.begin(), seen.end(),
                           [&](auto& e) { return e.first == t && e.second.find(part) != std::string::npos; });
    }
};

// With a fixed step of 0.1 s and a clip of 1000 samples at 1000 Hz, ten frames play the clip once
// and each frame moves the position by 100 samples at pitch 1.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.SetFixedStep(0.1f);
        source = &engine.CreateObject("music").AddComponent<AudioSource>();
        source->clip = second;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    Engine engine;
    AudioSource* source = nullptr;
    // One second of a 1 kHz-sampled mono clip.
    std::shared_ptr<AudioClip> second = std::make_shared<AudioClip>("second", 1, 1000, Sine(10, 1000, 1000));
};

// Three frames of 0.1 s give 0.3 s even at time scale 0.25; scaled time would have given 0.075 s.
// Pitch does count: one more frame at pitch 2 adds 0.2 s and reaches 0.5 s.
TEST_F(AudioTest, PositionAdvancesWithUnscaledFrameTime) {
    Time::SetScale(0.25f);  // slow motion does not slow the music
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    Frames(3);
    EXPECT_NEAR(source->time(), 0.3f, 1e-5f);
    EXPECT_EQ(source->timeSamples(), 300);
    source->pitch = 2;
    Frames(1);
    EXPECT_NEAR(source->time(), 0.5f, 1e-5f);
}

// A seek made while stopped is where Play begins: 0.25 s plus two frames is 0.45 s. Sample 100 at
// 1000 Hz is 0.1 s.
TEST_F(AudioTest, SeekThenPlayStartsThere) {
    source->SetTime(0.25f);
    source->Play();
    Frames(2);
    EXPECT_NEAR(source->time(), 0.45f, 1e-5f);
    source->SetTimeSamples(100);
    EXPECT_NEAR(source->time(), 0.1f, 1e-6f);
    source->Play();  // playing already: from the start again
    EXPECT_EQ(source->time(), 0.0f);
}

// Without looping a seek is clamped to the clip, so -3 gives 0 and 7.5 gives the end at 1 s. With
// looping it wraps, so 2.25 becomes 0.25. NaN lands at 0.
TEST_F(AudioTest, SeekIsKeptInsideTheClip) {
    struct Case {
        float seek;
        bool loop;
        float expected;
    };
    for (const Case& c : {Case{-3, false, 0}, Case{0.5f, false, 0.5f}, Case{7.5f, false, 1}, Case{2.25f, true, 0.25f},
                          Case{NAN, false, 0}}) {
        source->loop = c.loop;
        source->SetTime(c.seek);
        EXPECT_NEAR(source->time(), c.expected, 1e-5f) << "seek " << c.seek;
    }
    // A seek past the end of a playing clip ends it at the next update.
    source->loop = false;
    // Play comes before the seek here, so that the seek moves a clip that is already running.
    source->Play();
    source->SetTime(100);
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

// Nine frames reach 0.9 s, and the tenth reaches the end, which stops the source and sets its
// position back to 0.
TEST_F(AudioTest, ClipEndsAndRewindsUnlessItLoops) {
    source->Play();
    Frames(9);
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);

    source->loop = true;
    source->Play();
    // Fifteen frames are 1.5 s, which is one full pass and half of the next. The tolerance is
    // wider than elsewhere because rounding adds up over the steps.
    Frames(15);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
}

// The three frames run while paused leave the position at 0.2 s, and UnPause carries on from there
// to 0.3 s. Stop also forgets that there was something to resume.
TEST_F(AudioTest, PauseKeepsThePositionStopRewinds) {
    source->Play();
    Frames(2);
    source->Pause();
    Frames(3);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 1e-5f);
    source->UnPause();
    Frames(1);
    EXPECT_NEAR(source->time(), 0.3f, 1e-5f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    source->UnPause();  // nothing to resume after a stop
    EXPECT_FALSE(source->isPlaying());
}

// Play has to leave the source stopped when it has no clip, when the clip failed to load and when
// the source is disabled; the last case also logs a warning.
TEST_F(AudioTest, NothingToPlayOrNowhereToPlay) {
    LogCapture log;
    source->clip = nullptr;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    source->clip = std::make_shared<AudioClip>("failed to load");
    // A clip built from a name alone is still loading, so it is failed by hand to reach the state
    // of a clip that will get no data.
    source->clip->FailLoading();
    source->Play();
    EXPECT_FALSE(source->isPlaying());

    source->clip = second;
    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Has(LogType::Warning, "disabled audio source"));
    source->SetEnabled(true);

    source->Play();
    source->gameObject().SetActive(false);  // deactivating stops it and takes it off the system
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Services::Of(engine).audio().Sources().empty());
}

// 250 samples at 1000 Hz last 0.25 s: both one-shots still sound after two frames (0.2 s) and are
// over after the third (0.3 s). They are counted apart from the clip, so isPlaying stays false.
TEST_F(AudioTest, OneShotsPlayOverTheClipUntilTheyEnd) {
    auto blip = std::make_shared<AudioClip>("blip", 1, 1000, std::vector<float>(250, 0.5f));
    source->PlayOneShot(blip);
    source->PlayOneShot(blip, 0.5f);
    EXPECT_EQ(source->oneShotsPlaying(), 2);
    EXPECT_FALSE(source->isPlaying());
    Frames(2);
    EXPECT_EQ(source->oneShotsPlaying(), 2);
    Frames(1);
    EXPECT_EQ(source->oneShotsPlaying(), 0);
}

// Nine values in two channels make four whole frames, which is one second at 4 Hz. Reading three
// frames from frame 3 gives that last frame and then frames 0 and 1.
TEST(AudioClipTest, GetDataWrapsRoundTheEnd) {
    AudioClip clip("stereo", 2, 4, {1, -1, 2, -2, 3, -3, 4, -4, 99});  // the partial last frame is dropped
    EXPECT_EQ(clip.samples(), 4);
    EXPECT_FLOAT_EQ(clip.length(), 1.0f);
    std::vector<float> out(6);
    EXPECT_TRUE(clip.GetData(out, 3));
    EXPECT_EQ(out, (std::vector<float>{4, -4, 1, -1, 2, -2}));
    // Position 1.5 lies halfway between frames 1 and 2, so channel 1 is interpolated between -2
    // and -3.
    EXPECT_FLOAT_EQ(clip.SampleAt(1.5, 1), -2.5f);
    EXPECT_FLOAT_EQ(clip.SampleAt(1.0, 5), 2.0f);  // a missing channel reads the first

    AudioClip loading("later");
    EXPECT_EQ(loading.loadState(), AudioDataLoadState::Loading);
    // The buffer still holds the previous read, so the zeros checked next show that a refused read
    // clears it.
    EXPECT_FALSE(loading.GetData(out, 0));
    EXPECT_EQ(out, std::vector<float>(6, 0.0f));
    EXPECT_TRUE(loading.FinishLoading(1, 8, {0.5f, 0.25f}));
    EXPECT_FALSE(loading.FinishLoading(1, 8, {}));  // once only
    EXPECT_EQ(loading.samples(), 2);
}

// --- Spectrum --------------------------------------------------------------------------------

TEST(SpectrumTest, SineLandsInItsBand) {
    // A spectrum needs twice as many samples as it returns bands.
    constexpr int bands = 128, n = 2 * bands;
    for (FftWindow w : {FftWindow::Rectangular, FftWindow::Hamming, FftWindow::Hann})
        for (int k : {0, 1, 10, 64, 127}) {
            // Hann spreads a constant as strongly into band 1 (which counts twice) as into band 0.
            if (w == FftWindow::Hann && k == 0) continue;
            SCOPED_TRACE(testing::Message() << "window " << int(w) << " band " << k);
            std::vector<float> samples(n);
            // A cosine with a whole number k of cycles in n samples falls on band k; for k = 0 it
            // is a constant, so 0.5 is written directly.
            for (int i = 0; i < n; ++i) samples[size_t(i)] = float(k == 0 ? 0.5 : 0.5 * std::cos(2 * kPi * k * i / n));
            std::vector<float> out(bands);
            ComputeSpectrum(samples, out, w);
            EXPECT_EQ(Loudest(out), size_t(k));
            // The amplitude reads back exactly without a window, and within a few percent with one.
            EXPECT_NEAR(out[size_t(k)], 0.5f, w == FftWindow::Rectangular ? 1e-4f : 0.03f);
        }
    // The sizes keep the two-to-one ratio, so the length of 100, which is not a power of two, is
    // what gets refused.
    std::vector<float> odd(100), half(50);
    EXPECT_THROW(ComputeSpectrum(odd, half, FftWindow::Hamming), std::invalid_argument);
}

// Checks the spectrum from playing sources through the mix: silence first, then volume, a mixer
// and a clip at another rate. Every tone has the same frequency, so the peak must stay in band 10
// while its height tells what was mixed.
TEST_F(AudioTest, OutputSpectrumOfPlayingSources) {
    const int rate = Services::Of(engine).audio().outputSampleRate();
    // 128 bands are computed from 256 samples, so neighbouring bands are rate / 256 Hz apart and
    // ten such steps sit in the middle of band 10.
    const double band10 = 10.0 * rate / 256;  // band 10 of 128
    source->clip = std::make_shared<AudioClip>("tone", 2, rate, Sine(band10, rate, rate, 2));
    auto& other = engine.CreateObject("half rate").AddComponent<AudioSource>();
    // Half the samples per second at the same frequency in Hz: the peak stays in band 10 only if
    // the mix takes the clip's own rate into account.
    other.clip = std::make_shared<AudioClip>("tone/2", 1, rate / 2, Sine(band10, rate / 2, rate / 2));
    std::vector<float> bands(128);
    AudioSystem& audio = Services::Of(engine).audio();

    audio.GetOutputSpectrum(bands, 0, FftWindow::Hamming);
    EXPECT_EQ(*std::max_element(bands.begin(), bands.end()), 0.0f);  // silence

    source->Play();
    Frames(2);
    audio.GetOutputSpectrum(bands, 0, FftWindow::Hamming);
    EXPECT_EQ(Loudest(bands), 10u);
    const float full = bands[10];
    EXPECT_NEAR(full, 1.0f, 0.05f);

    source->volume = 0.5f;
    // No frame runs between the two readings, so the play position is unchanged and the halved
    // volume alone explains the halved band. Channel 1 can be compared with channel 0 because the
    // clip carries the same tone in both.
    audio.GetOutputSpectrum(bands, 1, FftWindow::Hamming);
    EXPECT_NEAR(bands[10], full * 0.5f, 1e-3f);

    AudioMixer music("music");
    // The first source keeps playing in the same band, so a peak back at its full height shows
    // that the mixer has silenced it and that the other source alone is heard.
    music.SetFloat("volume", -80);
    source->outputMixer = &music;
    other.Play();  // a clip at another sample rate lands in the same band
    Frames(1);
    audio.GetOutputSpectrum(bands, 0, FftWindow::Hamming);
    EXPECT_EQ(Loudest(bands), 10u);
    EXPECT_NEAR(bands[10], full, 0.05f);

    LogCapture log;
    // A bad size is logged as an error here, whereas calling ComputeSpectrum directly throws.
    std::vector<float> wrong(100);
    audio.GetOutputSpectrum(wrong, 0, FftWindow::Hamming);
    EXPECT_TRUE(log.Has(LogType::Error, "power of two"));
}

// The ramp's value at a sample is that sample's time in seconds, so what is read back tells when
// it was played. The block ends just before the position: at 0.1 s the last value is 0.1 - step
// and the first 0.1 - 4 * step.
TEST_F(AudioTest, OutputDataIsWhatWasJustPlayed) {
    const int rate = Services::Of(engine).audio().outputSampleRate();
    std::vector<float> ramp(static_cast<size_t>(rate));
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = float(i) / float(rate);
    source->clip = std::make_shared<AudioClip>("ramp", 1, rate, ramp);
    source->Play();
    Frames(1);  // position 0.1 s
    std::vector<float> out(4);
    Services::Of(engine).audio().GetOutputData(out, 0);
    const float step = 1.0f / float(rate), end = 0.1f;
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(out[i], end - float(4 - i) * step, 1e-5f);
}

// --- WAV and loading -------------------------------------------------------------------------

struct WavSpec {
    // The WAV format code: 1 for integer samples, 3 for floating point.
    int format = 1;
    int channels = 1;
    int rate = 8000;
    int bits = 16;
    std::vector<uint8_t> data;
    // Writes the long format chunk, which carries the real format code in its extension instead of
    // in the first field.
    bool extensible = false;
    bool oddChunkFirst = false;
    // 0 writes the true size of data; another value goes into the header as it is, while the bytes
    // that follow stay the same.
    uint32_t dataSizeOverride = 0;
};

// Appends the low bytes of v, least significant first, as WAV fields require: 0xFFFE in two bytes
// becomes FE FF.
void Put(std::vector<uint8_t>& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

// Builds the file in memory: RIFF header, an optional extra chunk, the format and then the data.
// The RIFF size stays 0, so the decoding tests also show that this field is not relied on.
std::vector<uint8_t> MakeWav(const WavSpec& s) {
    std::vector<uint8_t> b{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    if (s.oddChunkFirst) {
        b.insert(b.end(), {'L', 'I', 'S', 'T'});
        // The chunk claims 3 bytes but takes 4, since RIFF chunks are padded to an even length. A
        // reader that skips just 3 would miss the format chunk.
        Put(b, 3, 4);
        b.insert(b.end(), {'a', 'b', 'c', 0});  // odd size, padded
    }
    b.insert(b.end(), {'f', 'm', 't', ' '});
    // The basic fields take 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes; the extension adds 24, its own
    // length field included.
    Put(b, s.extensible ? 40 : 16, 4);
    Put(b, uint32_t(s.extensible ? 0xFFFE : s.format), 2);
    Put(b, uint32_t(s.channels), 2);
    Put(b, uint32_t(s.rate), 4);
    // Bytes per second, then bytes per frame: the default spec gives 8000 * 1 * 16 / 8 = 16000 and
    // 2.
    Put(b, uint32_t(s.rate * s.channels * s.bits / 8), 4);
    Put(b, uint32_t(s.channels * s.bits / 8), 2);
    Put(b, uint32_t(s.bits), 2);
    if (s.extensible) {
        // 22 counts what follows in the extension: 2 bytes of valid bits, 4 of channel mask and a
        // 16-byte subformat, whose first two bytes are the format code.
        Put(b, 22, 2);
        Put(b, uint32_t(s.bits), 2);
        Put(b, 0, 4);
        Put(b, uint32_t(s.format), 2);
        b.insert(b.end(), 14, 0);
    }
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put(b, s.dataSizeOverride ? s.dataSizeOverride : uint32_t(s.data.size()), 4);
    b.insert(b.end(), s.data.begin(), s.data.end());
    return b;
}

// Copies the floats as they lie in memory, which matches the WAV byte order on a little-endian
// machine.
std::vector<uint8_t> FloatBytes(std::vector<float> v) {
    std::vector<uint8_t> b(v.size() * 4);
    std::memcpy(b.data(), v.data(), b.size());
    return b;
}

TEST(WavTest, DecodesEveryPcmKind) {
    struct Case {
        const char* name;
        WavSpec format;
        std::vector<float> expected;
    };
    // Integers are divided by half their range: 16-bit 0x4000 is 16384 / 32768 = 0.5. 8-bit data
    // is unsigned around 128, so 255 gives 127 / 128. In the last case the five bytes present
    // yield two whole samples and the odd byte is dropped.
    const std::vector<Case> cases{
        {"8-bit unsigned", {.bits = 8, .data = {0, 128, 255}}, {-1, 0, 127.0f / 128}},
        {"16-bit stereo", {.channels = 2, .data = {0x00, 0x80, 0xFF, 0x7F, 0x00, 0x40, 0x00, 0x00}}, {-1, 32767.0f / 32768, 0.5f, 0}},
        {"24-bit", {.bits = 24, .data = {0x00, 0x00, 0xC0, 0x00, 0x00, 0x40}}, {-0.5f, 0.5f}},
        {"32-bit int", {.bits = 32, .data = {0, 0, 0, 0x80}}, {-1}},
        {"32-bit float", {.format = 3, .bits = 32, .data = FloatBytes({0.25f, -0.75f})}, {0.25f, -0.75f}},
        {"extensible float", {.format = 3, .bits = 32, .data = FloatBytes({0.5f}), .extensible = true}, {0.5f}},
        {"odd chunk before the format", {.data = {0x00, 0x40}, .oddChunkFirst = true}, {0.5f}},
        {"data size beyond the file", {.data = {0x00, 0x40, 0x00, 0xC0, 0x12}, .dataSizeOverride = 1000}, {0.5f, -0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedAudio d = DecodeWav(MakeWav(c.format));
        EXPECT_EQ(d.channels, c.format.channels);
        EXPECT_EQ(d.frequency, c.format.rate);
        ASSERT_EQ(d.samples.size(), c.expected.size());
        for (size_t i = 0; i < d.samples.size(); ++i) EXPECT_NEAR(d.samples[i], c.expected[i], 1e-6f);
    }
}

// Each input breaks one thing, and the full message is compared, so an input refused for another
// reason fails the test too.
TEST(WavTest, RejectsWhatItCannotRead) {
    auto adpcm = MakeWav({.format = 2, .bits = 4, .data = {1, 2}});
    auto noChannels = MakeWav({.channels = 0, .data = {1, 2}});
    auto justHeader = MakeWav({});
    // 30 bytes are the 12-byte RIFF header, the 8-byte chunk header and 10 of the 16 format bytes.
    justHeader.resize(30);  // cut inside the format chunk
    std::vector<uint8_t> dataFirst{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'd', 'a', 't', 'a', 0, 0, 0, 0};
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases{
        {"not a WAV file", {'I', 'D', '3', 4, 0, 0}},
        {"unsupported WAV encoding (format 2, 4 bits)", adpcm},
        {"WAV format is invalid", noChannels},
        {"WAV format chunk is broken", justHeader},
        {"WAV data comes before its format", dataFirst},
    };
    for (const auto& [message, bytes] : cases) {
        try {
            DecodeWav(bytes);
            // Reached when nothing was thrown; without it, a decoder that accepts bad input would
            // pass unnoticed.
            ADD_FAILURE() << "decoded: " << message;
        } catch (const AudioDecodeError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

// Loads real files from a temporary folder that is made for each test and removed after it.
class AudioLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.SetFixedStep(1.0f / 60);
        // The process id keeps test processes that run side by side out of each other's folders.
        folder = fs::temp_directory_path() / ("velvane-audio-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path Write(const char* name, const std::vector<uint8_t>& bytes) {
        Files::WriteAtomic(folder / name, bytes);
        return folder / name;
    }
    Engine engine;
    fs::path folder;
};

// Loads a clip the way game code does, from a routine. The player, address and type must be set
// before Load is called, as its body reads them.
struct Loader : Component {
    AudioSource* player = nullptr;
    std::string address;
    AudioType type = AudioType::WAV;
    bool finished = false;
    Routine Load() {
        auto request = LoadClipFromFile(address, type);
        // The routine is suspended here until the request is done, so the clip is read after
        // loading has finished.
        co_await request->Wait();
        player->clip = request->clip();
        finished = true;
    }
};

TEST_F(AudioLoadTest, RequestCompletesLaterAndARoutineWaitsForIt) {
    // 8000 bytes of 16-bit mono are 4000 frames, which is one second at 4000 Hz. The type is
    // passed with the request, so the unusual extension does not matter.
    const fs::path file = Write("baseMusic.bm", MakeWav({.rate = 4000, .data = std::vector<uint8_t>(8000, 0)}));
    auto& o = engine.CreateObject("level");
    auto& player = o.AddComponent<AudioSource>();
    auto& loader = o.AddComponent<Loader>();
    loader.player = &player;
    loader.address = "file://" + file.string();

    auto direct = AudioSystem::Current().LoadClip(file.string(), AudioType::WAV);
    EXPECT_FALSE(direct->isDone());
    ASSERT_NE(direct->clip(), nullptr);
    EXPECT_EQ(direct->clip()->loadState(), AudioDataLoadState::Loading);

    loader.StartRoutine(loader.Load());
    engine.Frame();  // the loads complete at the end of this frame
    EXPECT_TRUE(direct->isDone());
    EXPECT_TRUE(direct->error().empty());
    EXPECT_TRUE(direct->clip()->isLoaded());
    EXPECT_FLOAT_EQ(direct->clip()->length(), 1.0f);
    // The load finished at the end of the frame, so the waiting routine does not go on until the
    // next one.
    EXPECT_FALSE(loader.finished);
    engine.Frame();
    EXPECT_TRUE(loader.finished);
    ASSERT_NE(player.clip, nullptr);
    EXPECT_EQ(player.clip->name(), "baseMusic");
    EXPECT_EQ(player.clip->frequency(), 4000);
}

// Four ways to fail: no such file, no decoder for the kind, a tag without audio, and a cut-off
// WAV. Each request still has to complete, with an error text and a null clip, so that a waiting
// routine is not left hanging.
TEST_F(AudioLoadTest, FailuresCompleteWithAnErrorAndNoClip) {
    LogCapture log;
    const fs::path mp3 = Write("song.mp3", {'I', 'D', '3', 4, 0, 0, 0, 0});
    const fs::path text = Write("notes.txt", {'l', 'a', ' ', 'l', 'a'});
    const fs::path broken = Write("broken.wav", {'R', 'I', 'F', 'F'});
    auto missing = LoadClipFromFile((folder / "absent.wav").string(), AudioType::WAV);
    auto noDecoder = LoadClipFromFile(text.string(), AudioType::Unknown);
    auto tagOnly = LoadClipFromFile(mp3.string(), AudioType::MPEG);
    auto bad = LoadClipFromFile(broken.string(), AudioType::WAV);
    engine.Frame();
    for (auto* r : {&missing, &noDecoder, &tagOnly, &bad}) {
        EXPECT_TRUE((*r)->isDone());
        EXPECT_EQ((*r)->clip(), nullptr);
        EXPECT_FALSE((*r)->error().empty());
    }
    EXPECT_EQ(noDecoder->error(), "no decoder for this kind of audio");
    EXPECT_EQ(bad->error(), "not a WAV file");
    EXPECT_TRUE(log.Has(LogType::Error, "absent.wav"));
}

TEST_F(AudioLoadTest, AddedDecodersServeTheirType) {
    // Claims data that starts with 'I' and returns one sample per input byte at 100 Hz, so the
    // results show which decoder ran: a five-byte file gives five samples.
    struct FakeMp3 : AudioDecoder {
        AudioType type() const override { return AudioType::MPEG; }
        bool Recognises(std::span<const uint8_t> b) const override { return b.size() >= 3 && b[0] == 'I'; }
        DecodedAudio Decode(std::span<const uint8_t> b) const override {
            return {1, 100, std::vector<float>(b.size(), 0.25f)};
        }
    };
    AudioSystem::Current().AddDecoder(std::make_unique<FakeMp3>());
    const fs::path mp3 = Write("song.mp3", {'I', 'D', '3', 4, 0});
    auto byType = LoadClipFromFile(mp3.string(), AudioType::MPEG);
    // With an unknown type the decoder is chosen by Recognises, not by the file's extension.
    auto sniffed = LoadClipFromFile(mp3.string(), AudioType::Unknown);
    const fs::path wav = Write("tone.wav", MakeWav({.data = {0, 0}}));
    // The WAV file starts with 'R', which the added decoder turns down, so the built-in one must
    // still be found.
    auto sniffedWav = LoadClipFromFile(wav.string(), AudioType::Unknown);
    engine.Frame();
    ASSERT_NE(byType->clip(), nullptr);
    EXPECT_EQ(byType->clip()->samples(), 5);
    ASSERT_NE(sniffed->clip(), nullptr);
    EXPECT_EQ(sniffed->clip()->frequency(), 100);
    ASSERT_NE(sniffedWav->clip(), nullptr);
    EXPECT_EQ(sniffedWav->clip()->frequency(), 8000);
}

// The source and the pending request both belong to the old system when it is replaced. The new
// one must list the source and finish the load in its next frame.
TEST_F(AudioLoadTest, ReplacedAudioSystemKeepsSourcesAndLoads) {
    auto& source = engine.CreateObject("s").AddComponent<AudioSource>();
    const fs::path wav = Write("tone.wav", MakeWav({.data = {0, 0}}));
    auto request = LoadClipFromFile(wav.string(), AudioType::WAV);
    Services::Of(engine).SetAudioSystem(std::make_unique<HeadlessAudioSystem>(44100));
    EXPECT_EQ(AudioSystem::Current().outputSampleRate(), 44100);
    EXPECT_EQ(AudioSystem::Current().Sources(), std::vector<AudioSource*>{&source});
    engine.Frame();
    EXPECT_TRUE(request->isDone());
}

}  // namespace
