#pragma once
// The camera shake of the play scene, on the camera: a vertical sine whose strength follows the
// `fallOffSetting` envelope, and the return of the camera from its start offset to its rest
// offset when a run starts. Reached through InvokeEvents::CameraShake.
//
// ShakeSetup and SoundSetup are the records with which animated track objects ask for a shake
// or a sound when their clip passes one of the frames in `playOnFrame`.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/AnimationCurve.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace velvane {

class Shake : public Component {
public:
    /// Rest offset and start offset of the camera in its rig.
    static constexpr glm::vec3 kRestOffset{0, 4, 0};
    static constexpr glm::vec3 kStartOffset{0, 4.5f, 0.5f};

    AnimationCurve fallOffSetting;  // envelope over the shake's progress 0..1 (scene content)
    bool reset = false;             // request: restart the envelope
    glm::vec3 point = kRestOffset;  // rest position
    float shakeSpeed = 1;
    float magntude = 1.5f;
    float progressTime = 1;  // 1: no shake runs
    float shakeFallOff = 1;

    /// Starts a shake when none runs or `intense` is stronger than the running one; otherwise
    /// prolongs the running one by intense / 5 of its progress. Enables the component.
    void SetShake(float intense, float speed, float fallOff);
    /// 1 starts the offset return, 2 stops it and puts the camera at the start offset; others
    /// do nothing.
    void ExecuteAction(std::uint8_t i);
    /// The offset return: from the start offset to the rest offset over one second, eased by
    /// shared curve 4.
    Routine ClearCameraOffset();
    bool offsetReturnRunning() const { return offsetReturn.Running(); }

protected:
    void Awake() override;
    void Update() override;

private:
    RoutineHandle offsetReturn;
};

/// A shake asked for at given animation frames.
struct ShakeSetup {
    float strength = 1;
    float distanceOffset = 0.45f;  // strength lost per unit of distance beyond the first
    float speed = 1;
    std::vector<int> playOnFrame;

    /// The intensity for an object `distance` units from the progress point: full strength
    /// within one unit, less by `distanceOffset` per further unit, never below 0.
    float Intensity(float distance) const;
    /// Shakes the scene's camera (if there is one) with Intensity(distance), `speed`, fall-off 1.
    void Request(float distance) const;
};

/// A sound asked for at given animation frames.
struct SoundSetup {
    Ref<AudioSource> sound;
    std::vector<int> playOnFrame;

    /// Plays `sound`, if it still exists.
    void Request() const;
};

}  // namespace velvane
