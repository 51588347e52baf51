#include "platform/SoundEffects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/AudioClip.h"

namespace velvane {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kPeak = 0.8f;         // every effect is scaled to this peak
constexpr double kFadeOut = 0.005;    // seconds: each layer ends at silence, without a click

enum class Wave { Sine, Square, Triangle, Noise };

/// One sound in an effect. Tones sweep their pitch from `startHz` to `endHz`; noise sweeps the
/// cut-off of its low-pass filter. Loudness rises over `attack` seconds, then falls as
/// e^(-decay × t / length).
struct Layer {
    Wave wave;
    double startHz, endHz;
    double begin, length;  // seconds
    float volume;
    double decay = 4;
    double attack = 0.004;
    double vibratoHz = 0;
    double vibratoDepth = 0;  // fraction of the pitch
};

struct Effect {
    std::string_view name;
    std::vector<Layer> layers;
};

const std::vector<Effect>& Effects() {
    using enum Wave;
    static const std::vector<Effect> effects{
        // A short dry tick: the beat of the audio-offset calibration.
        {"click", {{Square, 1760, 1760, 0, 0.03, 0.6f, 8}, {Sine, 880, 660, 0, 0.04, 0.4f, 6}}},
        // A springy rise.
        {"jump", {{Square, 260, 620, 0, 0.2, 0.5f, 3}, {Sine, 520, 1240, 0, 0.2, 0.25f, 4}}},
        // A longer, wobbling rise with a whoosh.
        {"superJump",
         {{Square, 200, 900, 0, 0.45, 0.45f, 2, 0.004, 12, 0.03},
          {Sine, 400, 1800, 0, 0.45, 0.3f, 2.5},
          {Noise, 2000, 6000, 0.02, 0.3, 0.15f, 6}}},
        // A crash and a falling thump.
        {"hit",
         {{Noise, 3000, 400, 0, 0.35, 0.9f, 7}, {Sine, 140, 45, 0, 0.3, 0.8f, 5}, {Square, 90, 60, 0, 0.12, 0.3f, 8}}},
        // Two bright chimes, a fourth apart.
        {"gem",
         {{Sine, 1568, 1568, 0, 0.12, 0.6f, 5},
          {Sine, 2093, 2093, 0.07, 0.22, 0.6f, 5},
          {Triangle, 3136, 3136, 0.07, 0.15, 0.15f, 8}}},
        // A rising major arpeggio that rings out.
        {"crown",
         {{Triangle, 523.25, 523.25, 0, 0.18, 0.5f, 4},
          {Triangle, 659.25, 659.25, 0.09, 0.2, 0.5f, 4},
          {Triangle, 783.99, 783.99, 0.18, 0.22, 0.5f, 4},
          {Triangle, 1046.5, 1046.5, 0.27, 0.4, 0.55f, 3},
          {Sine, 2093, 2093, 0.27, 0.4, 0.2f, 4}}},
        // A sinking rumble.
        {"fallingGroup",
         {{Noise, 900, 150, 0, 0.55, 0.8f, 3}, {Sine, 220, 55, 0, 0.5, 0.5f, 3}, {Square, 110, 40, 0, 0.4, 0.2f, 4}}},
        // The finish: a bright major chord that blooms, with a shimmer rising over it.
        {"finish",
         {{Triangle, 523.25, 523.25, 0, 0.9, 0.45f, 3},
          {Triangle, 659.25, 659.25, 0.05, 0.85, 0.4f, 3},
          {Triangle, 783.99, 783.99, 0.1, 0.8, 0.4f, 3},
          {Sine, 1046.5, 1046.5, 0.15, 0.75, 0.35f, 3, 0.004, 6, 0.004},
          {Noise, 3000, 9000, 0.1, 0.6, 0.08f, 4}}},
        // A fall into the void: a whistle sinking away.
        {"fall", {{Sine, 900, 160, 0, 0.6, 0.6f, 2.5}, {Noise, 1500, 300, 0, 0.5, 0.2f, 3}}},
        // A click and a short pop.
        {"box",
         {{Noise, 6000, 1500, 0, 0.04, 0.6f, 8},
          {Square, 700, 350, 0, 0.12, 0.4f, 5},
          {Sine, 1400, 1000, 0.05, 0.15, 0.3f, 5}}},
    };
    return effects;
}

/// A soft-edged square (fewer harsh overtones than a hard one).
double SoftSquare(double phase) { return std::tanh(3.0 * std::sin(2 * kPi * phase)) / std::tanh(3.0); }

double TriangleWave(double phase) { return 2.0 / kPi * std::asin(std::sin(2 * kPi * phase)); }

class NoiseSource {
public:
    double Next() {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 23) - 1.0;
    }

private:
    uint32_t state = 0x2545F491u;
};

double Envelope(const Layer& l, double t) {
    const double rise = l.attack > 0 ? std::min(1.0, t / l.attack) : 1.0;
    const double fall = std::exp(-l.decay * t / l.length);
    const double end = std::clamp((l.length - t) / kFadeOut, 0.0, 1.0);
    return rise * fall * end;
}

void AddLayer(const Layer& l, int rate, std::vector<float>& out) {
    const auto first = size_t(l.begin * rate), count = size_t(l.length * rate);
    NoiseSource noise;
    double phase = 0, filtered = 0;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = double(i) / rate;
        double hz = l.startHz * std::pow(l.endHz / l.startHz, t / l.length);
        hz *= 1.0 + l.vibratoDepth * std::sin(2 * kPi * l.vibratoHz * t);
        double v = 0;
        switch (l.wave) {
            case Wave::Sine: v = std::sin(2 * kPi * phase); break;
            case Wave::Square: v = SoftSquare(phase); break;
            case Wave::Triangle: v = TriangleWave(phase); break;
            case Wave::Noise:
                filtered += (1.0 - std::exp(-2 * kPi * hz / rate)) * (noise.Next() - filtered);
                v = filtered;
                break;
        }
        phase = std::fmod(phase + hz / rate, 1.0);
        out[first + i] += float(v * Envelope(l, t) * l.volume);
    }
}

}  // namespace

std::span<const std::string_view> SoundEffects::Names() {
    static const auto names = [] {
        std::vector<std::string_view> n;
        for (const Effect& e : Effects()) n.push_back(e.name);
        return n;
    }();
    return names;
}

std::shared_ptr<AudioClip> SoundEffects::Synthesize(std::string_view name, int rate) {
    const auto& effects = Effects();
    const auto it = std::find_if(effects.begin(), effects.end(), [&](const Effect& e) { return e.name == name; });
    if (it == effects.end() || rate < 1) return nullptr;
    double seconds = 0;
    for (const Layer& l : it->layers) seconds = std::max(seconds, l.begin + l.length);
    std::vector<float> samples(size_t(std::ceil(seconds * rate)), 0.0f);
    for (const Layer& l : it->layers) AddLayer(l, rate, samples);
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    if (peak > 0)
        for (float& s : samples) s *= kPeak / peak;
    return std::make_shared<AudioClip>(std::string(name), 1, rate, std::move(samples));
}

SoundEffects::SoundEffects(int rate) {
    for (std::string_view n : Names()) clips.emplace(std::string(n), Synthesize(n, rate));
}

const SoundEffects& SoundEffects::Shared() {
    static const SoundEffects shared;
    return shared;
}

std::shared_ptr<AudioClip> SoundEffects::Get(std::string_view name) const {
    const auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second;
}

}  // namespace velvane
