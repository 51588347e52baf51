#pragma once
// Seedable random source with the same sequence on every platform and standard library for a
// given seed (xoshiro128** seeded through splitmix64), so seeded headless runs repeat exactly.
#include <cstdint>

namespace velvane {

class Random {
public:
    /// A source started from seed; equal seeds give equal sequences.
    explicit Random(std::uint32_t seed = 0);

    /// The process-wide source; seeded from the system's entropy at first use unless Seed() is called.
    static Random& Global();
    /// Restarts the process-wide source from seed (headless runs and tests).
    static void Seed(std::uint32_t seed);

    /// Restarts this source from seed.
    void SetSeed(std::uint32_t seed);
    /// Next raw 32-bit output of the generator.
    std::uint32_t NextUInt();
    /// Uniform integer in [min, max) without modulo bias; min when max <= min.
    int Range(int min, int max);
    /// Uniform float between min and max, both ends included (also when max < min).
    float Range(float min, float max);
    /// Uniform float in [0, 1], both ends included.
    float Value();

private:
    std::uint32_t state[4];
};

}  // namespace velvane
