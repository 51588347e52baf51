/*
 * Rounds, interpolates and smooths numbers without keeping any state here. Private templates hold
 * the formulas that the overloads share, and the Lerp family differs from LerpUnclamped only in
 * passing t through Clamp01. Both SmoothDamp overloads take their decay from one helper and
 * rewrite the caller's velocity, which has to be handed back on the next call for the motion to
 * continue.
 */
#include "platform/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace velvane {

namespace {

// Explicit rule rather than std::nearbyint, which follows the process's current rounding mode.
template <typename T>
T RoundHalfEvenImpl(T x) {
    T r = std::floor(x);
    T d = x - r;
    // A tie keeps an even floor and raises an odd one: 2.5 has floor 2 and stays 2, while -2.5 has
    // floor -3, where fmod gives -1, and goes to -2. Comparing with 0 rather than 1 makes negative
    // odd floors count.
    if (d > T(0.5) || (d == T(0.5) && std::fmod(r, T(2)) != 0)) r += 1;
    return std::copysign(r, x);  // keeps -0 for -0.5 and friends
}

template <typename T>
T FracImpl(T x) {
    T f = x - std::floor(x);
    // A tiny negative x gives 1 after rounding; keep the promise of [0, 1).
    return f < T(1) ? f : T(0);
}

template <typename V>
V LerpImpl(const V& a, const V& b, float t) {
    return a + (b - a) * t;
}

struct SpringStep {
    float omega;
    float decay;
};

// The shared part of the critically damped spring: an approximation of exp(-omega * dt).
SpringStep MakeSpringStep(float smoothTime, float deltaTime) {
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // For x >= 0 the divisor is at least 1, so decay stays in (0, 1]. Callers raise smoothTime
    // above zero first, as omega divides by it.
    return {omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}

}  // namespace

float RoundHalfEven(float x) { return RoundHalfEvenImpl(x); }
double RoundHalfEven(double x) { return RoundHalfEvenImpl(x); }

int RoundToInt(float x) {
    float r = RoundHalfEven(x);
    // NaN fails both range tests below, so it has to be caught before the cast.
    if (std::isnan(r)) return 0;
    // 2^31 is exact in float; anything at or past it does not fit.
    if (r >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (r < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

float Frac(float x) { return FracImpl(x); }
double Frac(double x) { return FracImpl(x); }

float LerpUnclamped(float a, float b, float t) { return LerpImpl(a, b, t); }
glm::vec2 LerpUnclamped(const glm::vec2& a, const glm::vec2& b, float t) { return LerpImpl(a, b, t); }
glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t) { return LerpImpl(a, b, t); }
float Lerp(float a, float b, float t) { return LerpImpl(a, b, Clamp01(t)); }
glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, float t) { return LerpImpl(a, b, Clamp01(t)); }
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return LerpImpl(a, b, Clamp01(t)); }

float InverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    return Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}

bool Approximately(float a, float b) {
    float scale = std::max(std::fabs(a), std::fabs(b));
    // The strict < needs the tiny floor, or 0 and 0 would compare as different.
    return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::min() * 8.0f);
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    SpringStep step = MakeSpringStep(smoothTime, deltaTime);

    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    float change = Clamp(current - target, -maxChange, maxChange);
    // The spring aims at most maxChange away; originalTarget is kept for the stop test.
    target = current - change;

    // From rest at 0 towards 10, with smoothTime 1, deltaTime 0.5 and no speed limit reached:
    // omega is 2, decay about 0.368, change and temp -10, so the velocity becomes about 7.37 and
    // the output about 2.63.
    float temp = (currentVelocity + step.omega * change) * deltaTime;
    currentVelocity = (currentVelocity - step.omega * temp) * step.decay;
    float output = target + (change + temp) * step.decay;

    // Passed the real target: stop on it.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& currentVelocity,
                     float smoothTime, float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    SpringStep step = MakeSpringStep(smoothTime, deltaTime);

    glm::vec3 change = current - target;
    float maxChange = maxSpeed * smoothTime;
    float length = glm::length(change);
    // Scaling the whole vector keeps its direction, which clamping each axis would not.
    if (length > maxChange) change *= maxChange / length;
    glm::vec3 clampedTarget = current - change;

    glm::vec3 temp = (currentVelocity + step.omega * change) * deltaTime;
    currentVelocity = (currentVelocity - step.omega * temp) * step.decay;
    glm::vec3 output = clampedTarget + (change + temp) * step.decay;

    // A positive dot product means the output lies beyond the target along the direction of
    // travel.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        currentVelocity = glm::vec3(0.0f);
    }
    return output;
}

}  // namespace velvane
