#pragma once
// Scalar and vector helpers shared by the whole game: rounding, interpolation and smoothing.
// Level positions are rounded half to even, so these must match it exactly, negatives included.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace velvane {

/// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, -1.5 -> -2, -0.5 -> -0).
float RoundHalfEven(float x);
/// Double version of RoundHalfEven, for values parsed from level text.
double RoundHalfEven(double x);
/// RoundHalfEven as an int; NaN gives 0 and values beyond the int range saturate (no undefined cast).
int RoundToInt(float x);

/// Fractional part x - floor(x), always in [0, 1) (Frac(-0.25) = 0.75).
float Frac(float x);
/// Double version of Frac.
double Frac(double x);

/// Clamps v to [lo, hi]; with lo > hi it still gives lo or hi (std::clamp would be undefined).
template <typename T>
constexpr T Clamp(T v, T lo, T hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}
/// Clamps to [0, 1].
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

/// a + (b - a) * t without clamping t (extrapolates).
float LerpUnclamped(float a, float b, float t);
glm::vec2 LerpUnclamped(const glm::vec2& a, const glm::vec2& b, float t);
glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t);
/// Interpolation with t clamped to [0, 1], so it never leaves the segment a..b.
float Lerp(float a, float b, float t);
glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, float t);
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t);
/// Where v lies between a and b, clamped to [0, 1]; 0 when a == b (no division by zero).
float InverseLerp(float a, float b, float v);

/// Moves current towards target by at most maxDelta, landing exactly on target.
float MoveTowards(float current, float target, float maxDelta);
/// True when a and b differ by less than a millionth of the larger magnitude (or are both ~0).
bool Approximately(float a, float b);

/// Critically damped spring towards target: reaches it in about smoothTime seconds without overshoot.
/// currentVelocity carries the motion between calls; the step's distance is limited to maxSpeed *
/// smoothTime; smoothTime is at least 0.0001. A step with deltaTime <= 0 (paused) changes nothing.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime);
/// The same spring in 3D; maxSpeed limits the length of the distance vector.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& currentVelocity,
                     float smoothTime, float maxSpeed, float deltaTime);

}  // namespace velvane
