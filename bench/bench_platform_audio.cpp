// Speed of the sound path: MP3 decoding (per second of sound), one frame's mix of music and
// effects, and making the sound effects.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioMixdown.h"
#include "platform/Files.h"
#include "platform/Mp3Decoder.h"
#include "platform/SoundEffects.h"

using namespace velvane;

namespace {

// The committed test sound: one second of 440 Hz, mono, 44.1 kHz.
const fs::path kFixture = fs::path(__FILE__).parent_path().parent_path() / "tests/fixtures/audio/sine440-mono-44k.mp3";

void BM_DecodeMp3Second(benchmark::State& state) {
    const std::vector<uint8_t> bytes = Files::ReadBytes(kFixture);
    for (auto _ : state) benchmark::DoNotOptimize(DecodeMp3(bytes));
    state.SetItemsProcessed(state.iterations());  // seconds of sound
}
BENCHMARK(BM_DecodeMp3Second);

// A 60 Hz frame at 48 kHz: the level's stereo music at 44.1 kHz and `effects` one-shots.
void BM_MixFrame(benchmark::State& state) {
    std::vector<float> music(size_t(44100) * 2 * 10);
    for (size_t i = 0; i < music.size(); ++i) music[i] = float(std::sin(double(i) * 0.01));
    const AudioClip song("song", 2, 44100, std::move(music));
    std::vector<AudioSource::Voice> voices{{&song, 1234.5, 0.8f, 1, true}};
    const auto jump = SoundEffects::Synthesize("jump");
    for (int i = 0; i < state.range(0); ++i) voices.push_back({jump.get(), double(i * 100), 0.5f, 1, false});
    std::vector<float> block(2 * 800);
    for (auto _ : state) {
        std::fill(block.begin(), block.end(), 0.0f);
        MixVoices(voices, 48000, block);
        ClampSamples(block);
        benchmark::DoNotOptimize(block.data());
    }
}
BENCHMARK(BM_MixFrame)->Arg(0)->Arg(8);

void BM_MakeSoundEffects(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(SoundEffects(44100));
}
BENCHMARK(BM_MakeSoundEffects);

}  // namespace
