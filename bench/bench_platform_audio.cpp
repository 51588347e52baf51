// Speed of the sound path: MP3 decoding (per second of sound), one frame's mix of music and
// effects, making the sound effects, and reading the output spectrum.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "CountedAllocations.h"
#include "platform/AudioClip.h"
#include "platform/AudioMixdown.h"
#include "platform/AudioSystem.h"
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

// An output that always holds the same tone, so the read measures the spectrum and not the mix.
class ToneOutput : public AudioSystem {
public:
    ToneOutput() : tone(16384) {
        for (size_t i = 0; i < tone.size(); ++i) tone[i] = float(0.8 * std::sin(double(i) * 0.05));
    }
    void Update(float) override {}
    void GetOutputData(std::span<float> out, int) const override {
        std::copy_n(tone.end() - std::ptrdiff_t(out.size()), out.size(), out.begin());
    }

private:
    std::vector<float> tone;
};

// One frame's spectrum read of `bands` bands (the game reads 128 every frame).
void BM_OutputSpectrum(benchmark::State& state) {
    ToneOutput audio;
    std::vector<float> bands(size_t(state.range(0)));
    audio.GetOutputSpectrum(bands, 0, FftWindow::Hamming);  // the first read may set up
    const long long before = allocations.load();
    for (auto _ : state) {
        audio.GetOutputSpectrum(bands, 0, FftWindow::Hamming);
        benchmark::DoNotOptimize(bands.data());
    }
    state.counters["allocs/read"] = double(allocations.load() - before) / double(state.iterations());
}
BENCHMARK(BM_OutputSpectrum)->Arg(128)->Arg(1024)->Arg(8192);

}  // namespace
