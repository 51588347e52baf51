#pragma once
// A keyframed clip: transform tracks (local position, Euler rotation, scale) and active-flag
// tracks of objects addressed by their path below the animated object ("" is the object itself,
// "a/b" walks down by child names), plus named events at clip times. A clip has a length in
// seconds and a frame rate; sampling poses the objects it addresses and leaves the rest alone.
//
//   AnimationClip clip("rise", 1.0f, 60);
//   clip.Position("tile", {{0.0f, {0, -4, 0}}, {0.5f, {0, 0, 0}}}, Interpolation::Smooth);
//   clip.Active("glow", {{0.0f, false}, {0.5f, true}});
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/AnimationCurve.h"

namespace velvane {

class SceneObject;

/// How a track's keys are joined: straight segments, eased in and out at every key (flat
/// tangents), or held until the next key.
enum class Interpolation { Linear, Smooth, Constant };

/// One key of a vector track. An axis left empty is not keyed at that time.
struct VectorKey {
    float time = 0;
    std::optional<float> x, y, z;
    VectorKey(float t, const glm::vec3& v) : time(t), x(v.x), y(v.y), z(v.z) {}
    VectorKey(float t, std::optional<float> x, std::optional<float> y, std::optional<float> z)
        : time(t), x(x), y(y), z(z) {}
};

struct ActiveKey {
    float time = 0;
    bool active = true;
};

enum class TransformProperty { Position, Rotation, Scale };

/// Curves of one transform property of one object; an axis whose curve has no keys keeps the
/// value the object has (so a track may move only the height, say).
struct TransformTrack {
    std::string path;
    TransformProperty property = TransformProperty::Position;
    std::array<AnimationCurve, 3> axes;  // x, y, z; rotation in Euler degrees
};

/// The active flag of one object: each key holds from its time until the next key.
struct ActiveTrack {
    std::string path;
    std::vector<ActiveKey> keys;  // in time order
    /// The flag at time t (the first key's before it).
    bool ValueAt(float t) const;
};

/// Sent to the animated object's receivers when playback passes its time.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0;
};

class AnimationClip {
public:
    AnimationClip() = default;
    AnimationClip(std::string name, float length, float frameRate, bool loop = false)
        : name(std::move(name)), length(length), frameRate(frameRate), loop(loop) {}

    std::string name;
    float length = 1;      // seconds
    float frameRate = 60;  // frames per second
    bool loop = false;     // positions beyond the end wrap around instead of holding the last pose
    std::vector<TransformTrack> transformTracks;
    std::vector<ActiveTrack> activeTracks;
    std::vector<AnimationEvent> events;  // in time order

    /// Adds a track from keys (any order); returns the clip for chaining.
    AnimationClip& Position(std::string path, std::vector<VectorKey> keys, Interpolation mode = Interpolation::Linear);
    AnimationClip& Rotation(std::string path, std::vector<VectorKey> keys, Interpolation mode = Interpolation::Linear);
    AnimationClip& Scale(std::string path, std::vector<VectorKey> keys, Interpolation mode = Interpolation::Linear);
    AnimationClip& Active(std::string path, std::vector<ActiveKey> keys);
    AnimationClip& Event(float time, std::string functionName, int intParameter = 0, float floatParameter = 0);

    /// Frames in the clip: length times frame rate.
    float FrameCount() const { return length * frameRate; }
    /// Clip time in seconds of a normalized position (1 is the clip's end): wrapped for a looping
    /// clip, clamped to the clip otherwise.
    float TimeAt(float normalizedTime) const;
    /// Poses the objects below `root` for the normalized position. Objects that are not found
    /// are skipped.
    void Sample(SceneObject& root, float normalizedTime) const;

private:
    AnimationClip& Vector(TransformProperty property, std::string path, std::vector<VectorKey> keys, Interpolation mode);
};

/// The keys as a curve with the tangents of `mode`.
AnimationCurve CurveFromKeys(std::vector<std::pair<float, float>> keys, Interpolation mode);

}  // namespace velvane
