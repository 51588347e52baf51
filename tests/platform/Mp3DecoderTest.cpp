// MP3 decoding of the fixtures made by scripts/make-audio-fixtures: rates, channels, length,
// pitch, tags on either side, damaged and foreign data, and loading through the audio system.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioSystem.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Mp3Decoder.h"

using namespace velvane;

namespace {

std::vector<uint8_t> Fixture(const char* name) { return Files::ReadBytes(fs::path(VELVANE_FIXTURES) / "audio" / name); }

/// The loudest frequency of one channel over 4096 frames from the middle of the sound.
double PeakFrequency(const DecodedAudio& d, int channel) {
    // The sound must have at least this many frames, because the unsigned subtraction for the
    // start would wrap otherwise.
    constexpr size_t n = 4096;
    const size_t frames = d.samples.size() / size_t(d.channels), start = (frames - n) / 2;
    std::vector<float> mono(n), bands(n / 2);
    // Samples are interleaved, so one channel is every channels-th value, counted from its own
    // index.
    for (size_t i = 0; i < n; ++i) mono[i] = d.samples[(start + i) * size_t(d.channels) + size_t(channel)];
    ComputeSpectrum(mono, bands, FftWindow::Hamming);
    const auto k = size_t(std::max_element(bands.begin(), bands.end()) - bands.begin());
    // Band k lies at k * rate / n. At 44100 Hz the bands are about 10.8 Hz apart, so a 440 Hz tone
    // peaks in band 41, read as 441.4 Hz.
    return double(k) * d.frequency / double(n);
}

float Peak(const DecodedAudio& d) {
    float p = 0;
    for (float s : d.samples) p = std::max(p, std::abs(s));
    return p;
}

TEST(Mp3DecoderTest, DecodesRateChannelsLengthAndPitch) {
    struct Case {
        const char* file;
        int channels;
        int rate;
        std::vector<double> tones;  // per channel
    };
    // The stereo file has a different tone in each channel, so swapped or mixed channels would
    // show.
    for (const Case& c : {Case{"sine440-mono-44k.mp3", 1, 44100, {440}},
                          Case{"sine300-1200-stereo-22k.mp3", 2, 22050, {300, 1200}}}) {
        SCOPED_TRACE(c.file);
        const DecodedAudio d = DecodeMp3(Fixture(c.file));
        EXPECT_EQ(d.channels, c.channels);
        EXPECT_EQ(d.frequency, c.rate);
        // One second: the encoder's delay and padding are taken off again.
        const double seconds = double(d.samples.size()) / d.channels / d.frequency;
        // The tolerance is shorter than one MP3 frame, which lasts about 26 ms at either rate, so
        // a single frame too many or too few fails.
        EXPECT_NEAR(seconds, 1.0, 0.01);
        EXPECT_NEAR(Peak(d), 0.5f, 0.08f);  // written at half scale
        for (int ch = 0; ch < c.channels; ++ch)
            EXPECT_NEAR(PeakFrequency(d, ch), c.tones[size_t(ch)], double(c.rate) / 4096) << "channel " << ch;
    }
}

/// An ID3v2.4 tag whose title is full of bytes that look like MPEG frame headers.
std::vector<uint8_t> Id3v2WithFakeFrames() {
    std::vector<uint8_t> text{0};  // Latin-1
    // The same four bytes count as a valid header in the recogniser's cases below, so a decoder
    // that searched the tag for a frame start would find one here.
    for (int i = 0; i < 60; ++i) text.insert(text.end(), {0xFF, 0xFB, 0x90, 0x64});
    // ID3 sizes carry seven bits per byte with the top bit clear, so that they can't resemble a
    // frame sync. The text of 241 bytes becomes 0, 0, 1, 113.
    const auto syncsafe = [](size_t v) {
        return std::vector<uint8_t>{uint8_t(v >> 21 & 0x7F), uint8_t(v >> 14 & 0x7F), uint8_t(v >> 7 & 0x7F), uint8_t(v & 0x7F)};
    };
    std::vector<uint8_t> frame{'T', 'I', 'T', '2'};
    for (uint8_t b : syncsafe(text.size())) frame.push_back(b);
    // The two flag bytes of the frame, which its size doesn't count.
    frame.insert(frame.end(), {0, 0});
    frame.insert(frame.end(), text.begin(), text.end());
    std::vector<uint8_t> tag{'I', 'D', '3', 4, 0, 0};
    // The tag's size leaves out its own ten-byte header and counts only the frame, 251 bytes here.
    for (uint8_t b : syncsafe(frame.size())) tag.push_back(b);
    tag.insert(tag.end(), frame.begin(), frame.end());
    return tag;
}

TEST(Mp3DecoderTest, TagsOnEitherSideAreNotSound) {
    const std::vector<uint8_t> plain = Fixture("sine300-1200-stereo-22k.mp3");
    const size_t frames = DecodeMp3(plain).samples.size();

    std::vector<uint8_t> tagged = Id3v2WithFakeFrames();
    tagged.insert(tagged.end(), plain.begin(), plain.end());
    std::vector<uint8_t> id3v1{'T', 'A', 'G'};
    // An ID3v1 tag is exactly 128 bytes at the end of the file. The 0xFF filling again looks like
    // the start of frame headers.
    id3v1.resize(128, 0xFF);
    tagged.insert(tagged.end(), id3v1.begin(), id3v1.end());

    const DecodedAudio d = DecodeMp3(tagged);
    // An exact match, since even one frame decoded out of a tag would change the count.
    EXPECT_EQ(d.samples.size(), frames);
    EXPECT_NEAR(PeakFrequency(d, 1), 1200, 22050.0 / 4096);
}

TEST(Mp3DecoderTest, DamagedTailKeepsWhatCameBeforeForeignDataFails) {
    std::vector<uint8_t> half = Fixture("sine440-mono-44k.mp3");
    half.resize(half.size() / 2);
    const DecodedAudio d = DecodeMp3(half);
    // Half of a one-second mono file should give about 22050 samples; the bounds are a quarter and
    // three quarters of a second.
    EXPECT_GT(d.samples.size(), 44100u / 4);
    EXPECT_LT(d.samples.size(), 44100u * 3 / 4);

    std::vector<uint8_t> noise(5000);
    uint32_t x = 12345;
    // The mask keeps each byte below 0x80, while a sync needs a 0xFF. The fixed seed gives the
    // same bytes in each run.
    for (uint8_t& b : noise) b = uint8_t((x = x * 1103515245u + 12345u) >> 24 & 0x7F);  // never a frame sync
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> foreign{
        {"nothing", {}},
        {"a tag and nothing more", {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0}},
        {"text", noise},
    };
    // Data without any sound has to throw; an empty result would not pass.
    for (const auto& [name, bytes] : foreign) EXPECT_THROW(DecodeMp3(bytes), AudioDecodeError) << name;
}

TEST(Mp3DecoderTest, RecognisesTagsAndFrameHeadersOnly) {
    const Mp3Decoder mp3;
    // Four bytes are enough for a decision. The rejected headers each have a valid sync but one
    // field with a value that can't be used, and the lone 0xFF is too short to be judged a header.
    const std::vector<std::pair<std::vector<uint8_t>, bool>> cases{
        {{'I', 'D', '3', 4}, true},
        {{0xFF, 0xFB, 0x90, 0x64}, true},    // MPEG-1 layer 3, 128 kbit/s, 44.1 kHz
        {{0xFF, 0xF3, 0x48, 0xC4}, true},    // MPEG-2 layer 3
        {{0xFF, 0xF9, 0x90, 0x64}, false},   // layer "reserved"
        {{0xFF, 0xFB, 0xF0, 0x64}, false},   // bit rate index 15
        {{0xFF, 0xFB, 0x9C, 0x64}, false},   // sample rate index 3
        {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, false},
        {{0xFF}, false},
    };
    for (const auto& [bytes, expected] : cases) EXPECT_EQ(mp3.Recognises(bytes), expected) << int(bytes.size());
    EXPECT_TRUE(mp3.Recognises(Fixture("sine300-1200-stereo-22k.mp3")));
}

TEST(Mp3DecoderTest, TheAudioSystemLoadsMp3ByTypeAndBySniffing) {
    Engine engine;
    engine.SetFixedStep(1.0f / 60);
    const std::string file = (fs::path(VELVANE_FIXTURES) / "audio" / "sine440-mono-44k.mp3").string();
    auto byType = LoadClipFromFile("file://" + file, AudioType::MPEG);
    auto sniffed = LoadClipFromFile(file, AudioType::Unknown);
    // A single frame has to be enough to complete both requests.
    engine.Frame();
    for (const auto& r : {byType, sniffed}) {
        // The assertions end the test before a missing clip could be dereferenced.
        ASSERT_TRUE(r->isDone());
        EXPECT_EQ(r->error(), "");
        ASSERT_NE(r->clip(), nullptr);
        EXPECT_EQ(r->clip()->frequency(), 44100);
        EXPECT_NEAR(r->clip()->length(), 1.0f, 0.01f);
    }
}

}  // namespace
