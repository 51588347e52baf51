#pragma once
// Smooth 2D noise for jitter and drifting decor.

namespace velvane {

/// Perlin noise at (x, y) in 0..1 (0.5 on integer points): equal inputs give equal outputs and
/// nearby inputs nearby outputs. Repeats every 256 units on each axis; a non-finite coordinate counts as 0.
float PerlinNoise(float x, float y);

}  // namespace velvane
