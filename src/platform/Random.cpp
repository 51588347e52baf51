#include "platform/Random.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace velvane {

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint32_t EntropySeed() {
    auto clock = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    try {
        std::random_device device;
        return device() ^ clock;
    } catch (...) {
        return clock;  // no entropy source: the clock still varies from run to run
    }
}

}  // namespace

Random::Random(std::uint32_t seed) { SetSeed(seed); }

Random& Random::Global() {
    static Random global(EntropySeed());
    return global;
}

void Random::Seed(std::uint32_t seed) { Global().SetSeed(seed); }

void Random::SetSeed(std::uint32_t seed) {
    std::uint64_t x = seed;
    std::uint64_t a = SplitMix64(x);
    std::uint64_t b = SplitMix64(x);
    state[0] = static_cast<std::uint32_t>(a);
    state[1] = static_cast<std::uint32_t>(a >> 32);
    state[2] = static_cast<std::uint32_t>(b);
    state[3] = static_cast<std::uint32_t>(b >> 32);
    if ((state[0] | state[1] | state[2] | state[3]) == 0) state[0] = 1;  // the one state xoshiro cannot leave
}

std::uint32_t Random::NextUInt() {
    std::uint32_t result = Rotl(state[1] * 5u, 7) * 9u;
    std::uint32_t t = state[1] << 9;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 11);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Multiply-shift with rejection of the few low products that would favour some results.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    std::uint64_t m = static_cast<std::uint64_t>(NextUInt()) * span;
    if (static_cast<std::uint32_t>(m) < span) {
        std::uint32_t threshold = (0u - span) % span;
        while (static_cast<std::uint32_t>(m) < threshold) m = static_cast<std::uint64_t>(NextUInt()) * span;
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(m >> 32));
}

float Random::Range(float min, float max) {
    float u = Value();
    // This form gives min and max exactly at the ends and cannot overflow on wide ranges;
    // the clamp removes the last rounding step past either end.
    float x = min * (1.0f - u) + max * u;
    return std::clamp(x, std::min(min, max), std::max(min, max));
}

float Random::Value() {
    // 24 bits fit a float exactly; dividing by 2^24 - 1 reaches both 0 and 1.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

}  // namespace velvane
