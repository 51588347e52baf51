/*
 * Evaluates keyframed curves and converts them to and from JSON. Every constructor ends in the
 * sorting one and AddKey inserts in place, so the keys are always in time order; Evaluate relies
 * on that for its binary search. It settles times outside the keys itself and hands Hermite just
 * the two keys around t. The JSON reader checks each key's shape before building the curve through
 * the same sorting constructor.
 */
#include "platform/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace velvane {

namespace {

bool TimeBefore(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Cubic Hermite on one segment; tangents are per time unit, so they scale with the segment length.
float Hermite(const Keyframe& k0, const Keyframe& k1, float t) {
    // Has to come before the blend: at the start of a segment h10 is 0, and 0 times infinity would
    // give NaN. Either sign of infinity holds the left value.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    float dt = k1.time - k0.time;
    // Evaluate picks a right key strictly after t and a left key at or before it, so dt is above 0
    // and s lies from 0 up to, but not including, 1.
    float s = (t - k0.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    // With flat tangents from value 0 to 1, s = 0.25 gives h01 = 0.15625, a slow start compared
    // with the straight line's 0.25.
    return h00 * k0.value + h10 * k0.outTangent * dt + h01 * k1.value + h11 * k1.inTangent * dt;
}

// The index serves only to name the key in the error message.
float TangentFromJson(const nlohmann::json& j, std::size_t index) {
    if (j.is_number()) return j.get<float>();
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "inf") return std::numeric_limits<float>::infinity();
        if (s == "-inf") return -std::numeric_limits<float>::infinity();
    }
    throw std::invalid_argument("curve key " + std::to_string(index) + ": tangent must be a number, \"inf\" or \"-inf\"");
}

nlohmann::json TangentToJson(float tangent) {
    if (std::isinf(tangent)) return tangent > 0 ? "inf" : "-inf";
    return tangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {
    std::stable_sort(keys.begin(), keys.end(), TimeBefore);
}

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> k) : AnimationCurve(std::vector<Keyframe>(k)) {}

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0.0f;
    // Written so that a NaN time lands on the first key instead of indexing past the end.
    if (!(t > keys.front().time)) return keys.front().value;
    // Together with the test above, this leaves t strictly between the first and last key times,
    // so the search below finds a key that has a predecessor. Where several keys share the last
    // time, the last one's value holds.
    if (t >= keys.back().time) return keys.back().value;
    // First key strictly after t: keys of equal time form a jump, never a zero-length segment.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float time, const Keyframe& k) { return time < k.time; });
    return Hermite(*(next - 1), *next, t);
}

std::size_t AnimationCurve::AddKey(const Keyframe& key) {
    // The upper bound is turned into an index before the insert, which may reallocate and
    // invalidate iterators.
    auto index = static_cast<std::size_t>(std::upper_bound(keys.begin(), keys.end(), key, TimeBefore) - keys.begin());
    keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(index), key);
    return index;
}

std::size_t AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero. Ends given in reverse order also work: the slope is the
    // same and the constructor sorts the keys.
    float slope = t0 == t1 ? 0.0f : (v1 - v0) / (t1 - t0);
    return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

// Equal end values with flat tangents make the cubic constant, so the ease never leaves v.
AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) { return EaseInOut(t0, v, t1, v); }

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve{{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}};
}

AnimationCurve CurveFromJson(const nlohmann::json& j) {
    if (!j.is_array()) throw std::invalid_argument("curve must be an array of keys");
    std::vector<Keyframe> keys;
    keys.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        const auto& k = j[i];
        // The size test comes before the element reads, so a short key is reported instead of
        // indexed past its end; the tangents are checked by TangentFromJson.
        if (!k.is_array() || k.size() != 4 || !k[0].is_number() || !k[1].is_number())
            throw std::invalid_argument("curve key " + std::to_string(i) +
                                        " must be [time, value, inTangent, outTangent]");
        keys.push_back({k[0].get<float>(), k[1].get<float>(), TangentFromJson(k[2], i), TangentFromJson(k[3], i)});
    }
    return AnimationCurve(std::move(keys));
}

nlohmann::json CurveToJson(const AnimationCurve& curve) {
    auto j = nlohmann::json::array();
    for (const auto& k : curve.Keys())
        j.push_back({k.time, k.value, TangentToJson(k.inTangent), TangentToJson(k.outTangent)});
    return j;
}

}  // namespace velvane
