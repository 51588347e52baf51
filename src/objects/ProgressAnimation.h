#pragma once
// Clips played along the track instead of in time: the clip position follows the progress
// marker, so an object shows the same pose at the same distance from the ball. `Animation` sits
// on decoration and pickups, `AnimationGround` on animated ground pieces, where `anim` is the
// moving inner tile that objects stand on. World generation tells each where it stands
// (`startPosition`), shifts it (`focalOffset`) and, for random pieces, picks `animationName`.
//
// The clip starts (position 0) `startAnimation` units of progress before `startPosition` -
// `focalOffset`, reaches `focalFrame` there, and goes on at the same rate. Sounds and camera
// shakes are set off when the clip passes their frames going forward.
#include <string>
#include <vector>

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "look/Shake.h"

namespace velvane {

class ProgressAnimation : public Component {
public:
    /// `maxFrames` until the clip's frame count is known.
    static constexpr float kUnknownFrames = 2147483648.0f;

    Ref<Animator> controller;    // the animated model
    std::string animationName;   // state to play, on layer 0
    float startAnimation = 10;   // progress over which the clip runs from its start to its focal frame
    int focalFrame = 0;          // frame reached when the progress is at the object
    float startPosition = 0;     // the object's row
    float focalOffset = 0;       // shift of the whole motion along the track
    bool loop = false;           // let the clip position run past the end instead of clamping
    Ref<SceneObject> progressPos;
    std::vector<SoundSetup> sounds;
    std::vector<ShakeSetup> shakes;
    float maxFrames = kUnknownFrames;  // frame count of the clip, until known
    float lastValue = -1;              // clip position of the previous frame

    /// The clip position at progress z (clamped to 0..1 unless `loop`).
    float ClipPosition(float progressZ) const;
    bool frameCountKnown() const { return maxFrames != kUnknownFrames; }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    /// Waits until `animationName` plays, then stores its frame count a frame later.
    Routine CountFrames();
    /// Sounds and shakes whose frame lies in (lastValue, t).
    void PassMarks(float t, float progressZ);

    RoutineHandle counting;
};

class Animation : public ProgressAnimation {};

class AnimationGround : public ProgressAnimation {
public:
    Ref<SceneObject> anim;  // the moving inner tile
};

}  // namespace velvane
