/*
 * Builds keyframed clips and poses scene objects from them. The chained builder calls turn vector
 * keys into one curve per axis and keep flag keys and events sorted by time. Sample maps a
 * normalized position to clip seconds, finds each track's object from the given root, and writes
 * the evaluated transforms first and the active flags after them. Events are only stored here;
 * sampling does not send them.
 */
#include "platform/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/MathUtil.h"
#include "platform/SceneObject.h"

namespace velvane {

AnimationCurve CurveFromKeys(std::vector<std::pair<float, float>> keys, Interpolation mode) {
    // The stable sort keeps keys of equal time in the order given, so such a pair forms a jump
    // from the first value to the second.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Keyframe> out;
    out.reserve(keys.size());
    auto slope = [&](size_t a, size_t b) {
        const float dt = keys[b].first - keys[a].first;
        // Keys (0, -4) and (0.5, 0) give a slope of 8; keys of equal time give 0 instead of a
        // division by zero.
        return dt > 0 ? (keys[b].second - keys[a].second) / dt : 0.0f;
    };
    for (size_t i = 0; i < keys.size(); ++i) {
        Keyframe k{keys[i].first, keys[i].second, 0, 0};
        // With both tangents of a segment equal to its slope, the cubic becomes a straight line.
        // The outer tangents of the end keys stay 0, as nothing is evaluated beyond them. Smooth
        // matches neither branch and keeps the flat tangents set above.
        if (mode == Interpolation::Linear) {
            if (i > 0) k.inTangent = slope(i - 1, i);
            if (i + 1 < keys.size()) k.outTangent = slope(i, i + 1);
        } else if (mode == Interpolation::Constant) {
            // An infinite tangent makes the curve return the left key's value for the whole
            // segment, which is the hold.
            k.inTangent = k.outTangent = std::numeric_limits<float>::infinity();
        }
        out.push_back(k);
    }
    return AnimationCurve(std::move(out));
}

bool ActiveTrack::ValueAt(float t) const {
    // A track without keys counts as on, so sampling it activates its object.
    if (keys.empty()) return true;
    bool value = keys.front().active;
    for (const ActiveKey& k : keys) {
        // A key takes effect exactly at its own time, and of several keys at one time the last one
        // wins.
        if (k.time > t) break;
        value = k.active;
    }
    return value;
}

AnimationClip& AnimationClip::Vector(TransformProperty property, std::string path, std::vector<VectorKey> keys,
                                     Interpolation mode) {
    TransformTrack track{std::move(path), property, {}};
    // Pointers to the three members let one loop split the keys by axis. A key that lacks an axis
    // adds nothing to that axis's curve, which then runs straight from the neighbouring keys that
    // have it.
    std::optional<float> VectorKey::*axes[3] = {&VectorKey::x, &VectorKey::y, &VectorKey::z};
    for (int a = 0; a < 3; ++a) {
        std::vector<std::pair<float, float>> axisKeys;
        for (const VectorKey& k : keys)
            if (const auto& v = k.*axes[a]) axisKeys.emplace_back(k.time, *v);
        track.axes[size_t(a)] = CurveFromKeys(std::move(axisKeys), mode);
    }
    transformTracks.push_back(std::move(track));
    return *this;
}

AnimationClip& AnimationClip::Position(std::string path, std::vector<VectorKey> keys, Interpolation mode) {
    return Vector(TransformProperty::Position, std::move(path), std::move(keys), mode);
}
AnimationClip& AnimationClip::Rotation(std::string path, std::vector<VectorKey> keys, Interpolation mode) {
    return Vector(TransformProperty::Rotation, std::move(path), std::move(keys), mode);
}
AnimationClip& AnimationClip::Scale(std::string path, std::vector<VectorKey> keys, Interpolation mode) {
    return Vector(TransformProperty::Scale, std::move(path), std::move(keys), mode);
}

AnimationClip& AnimationClip::Active(std::string path, std::vector<ActiveKey> keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const ActiveKey& a, const ActiveKey& b) { return a.time < b.time; });
    activeTracks.push_back({std::move(path), std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::Event(float time, std::string functionName, int intParameter, float floatParameter) {
    AnimationEvent e{time, std::move(functionName), intParameter, floatParameter};
    // Inserting at the upper bound puts an event after those already at the same time, so they
    // keep the order in which they were added.
    auto at = std::upper_bound(events.begin(), events.end(), e,
                               [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    events.insert(at, std::move(e));
    return *this;
}

float AnimationClip::TimeAt(float normalizedTime) const {
    // A position that is NaN or infinite samples the start of the clip. For a clip of 2 seconds,
    // position 1.25 gives 0.5 s when looping and 2 s otherwise.
    if (!std::isfinite(normalizedTime)) normalizedTime = 0;
    return (loop ? Frac(normalizedTime) : Clamp01(normalizedTime)) * length;
}

namespace {

SceneObject* Resolve(SceneObject& root, const std::string& path) { return path.empty() ? &root : root.Find(path); }

glm::vec3 Current(const Transform& t, TransformProperty p) {
    switch (p) {
        case TransformProperty::Position: return t.localPosition;
        case TransformProperty::Rotation: return t.localEulerAngles();
        case TransformProperty::Scale: return t.localScale;
    }
    return {};
}

// Overwrites all three components, so the caller has to fill the axes it does not animate with
// their current values.
void Apply(Transform& t, TransformProperty p, const glm::vec3& v) {
    switch (p) {
        case TransformProperty::Position: t.localPosition = v; break;
        case TransformProperty::Rotation: t.SetLocalEulerAngles(v); break;
        case TransformProperty::Scale: t.localScale = v; break;
    }
}

}  // namespace

void AnimationClip::Sample(SceneObject& root, float normalizedTime) const {
    const float t = TimeAt(normalizedTime);
    for (const TransformTrack& track : transformTracks) {
        SceneObject* target = Resolve(root, track.path);
        if (!target) continue;
        // Read the current value only when an axis is left alone: Euler angles read back from a
        // rotation may come out in another (equivalent) form.
        const bool partial = std::any_of(track.axes.begin(), track.axes.end(), [](const AnimationCurve& c) { return c.Length() == 0; });
        glm::vec3 v = partial ? Current(target->transform, track.property) : glm::vec3(0.0f);
        for (int a = 0; a < 3; ++a)
            if (track.axes[size_t(a)].Length() > 0) v[a] = track.axes[size_t(a)].Evaluate(t);
        Apply(target->transform, track.property, v);
    }
    for (const ActiveTrack& track : activeTracks) {
        SceneObject* target = Resolve(root, track.path);
        if (!target) continue;
        const bool on = track.ValueAt(t);
        // Calls SetActive only on a change, so sampling every frame does not switch an object to
        // the state it already has.
        if (target->activeSelf() != on) target->SetActive(on);
    }
}

}  // namespace velvane
