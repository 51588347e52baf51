#pragma once
// Keyframed easing curves: the shared curve list, the ball's motion profiles and track objects
// all sample these. Between keys a cubic Hermite; outside the keys the end values hold.
#include <cstddef>
#include <initializer_list>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace velvane {

/// One key: the curve passes through value at time; tangents are slopes (value per time unit).
/// An infinite tangent makes the segment it touches a step.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Takes keys in any order; they are sorted by time (keys of equal time keep their order).
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys);

    /// Value at t: 0 without keys, the end key's value outside the key range, Hermite in between.
    float Evaluate(float t) const;

    /// Inserts a key in time order (after keys of the same time) and returns its index.
    std::size_t AddKey(const Keyframe& key);
    /// AddKey with flat tangents.
    std::size_t AddKey(float time, float value);

    /// Number of keys.
    std::size_t Length() const { return keys.size(); }
    /// Key i in time order; keys are read-only so the order cannot be broken.
    const Keyframe& operator[](std::size_t i) const { return keys[i]; }
    const std::vector<Keyframe>& Keys() const { return keys; }

    /// Straight line from (t0, v0) to (t1, v1) (flat when t0 == t1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// Holds v from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float v);
    /// S-shaped ease from (t0, v0) to (t1, v1): flat tangents at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

private:
    std::vector<Keyframe> keys;
};

/// Reads [[time, value, inTangent, outTangent], ...]; a tangent may also be "inf" or "-inf" (a step),
/// since JSON has no infinity. Throws std::invalid_argument naming the bad key on malformed input.
AnimationCurve CurveFromJson(const nlohmann::json& j);
/// Writes the form CurveFromJson reads; infinite tangents become "inf" / "-inf" so steps survive a save.
nlohmann::json CurveToJson(const AnimationCurve& curve);

}  // namespace velvane
