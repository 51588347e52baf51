/*
 * Eases x by computing three candidate curves on the side of the turning point where x lies, then
 * mixing f with either e or s by the weight p.
 */
#include "objects/ToCurve.h"

#include <cmath>

#include "platform/MathUtil.h"

namespace velvane {

float ToCurve::TorCurve(float x, float a, float b, float c) {
    constexpr float eps = 0.00001f;
    x = Clamp01(x);
    // With a = 0, k is 1 and all three curves come out as nearly x itself, so the ease is almost
    // linear.
    const float k = std::exp(a);
    const float m = Clamp01(b);
    float f, e, s;
    if (x < m) {
        f = x * m / (x + k * (m - x) + eps);
        e = std::pow(1.0f / (m + eps), k - 1.0f) * std::pow(x, k);
        s = m - std::pow(1.0f / (m + eps), 1.0f / k - 1.0f) * std::pow(std::abs(x - m), 1.0f / k);
    } else {
        f = 1.0f + (x - 1.0f) * (1.0f - m) / ((1.0f - x) - k * (m - x) + eps);
        e = 1.0f - std::pow(1.0f / (1.0f - m + eps), k - 1.0f) * std::pow(1.0f - x, k);
        s = m + std::pow(1.0f / (1.0f - m + eps), 1.0f / k - 1.0f) * std::pow(std::abs(x - m), 1.0f / k);
    }
    const float p = c < 0.5f ? -c * c : c * c;
    const float result = p > 0 ? p * e + (1.0f - p) * f : -p * s + (1.0f + p) * f;
    return std::isnan(result) ? 0.0f : result;
}

}  // namespace velvane
