#include "platform/Perlin.h"

#include <cmath>

// The one place that compiles stb_perlin's implementation.
#define STB_PERLIN_IMPLEMENTATION
#include <stb/stb_perlin.h>

#include "platform/MathUtil.h"

namespace velvane {

namespace {

// stb_perlin's lattice repeats every 256 cells, so reducing the coordinate by whole periods changes
// nothing (fmod is exact) while keeping its float-to-int cast in range for large times.
float ToPeriod(float x) { return std::isfinite(x) ? std::fmod(x, 256.0f) : 0.0f; }

}  // namespace

float PerlinNoise(float x, float y) {
    float n = stb_perlin_noise3(ToPeriod(x), ToPeriod(y), 0.0f, 0, 0, 0);
    return Clamp01((n + 1.0f) * 0.5f);
}

}  // namespace velvane
