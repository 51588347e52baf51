/*
 * Moves the camera's local position in two ways: a sine offset in Update while a shake runs, and a
 * routine that glides from the start offset to the rest offset. SetShake enables the component,
 * and Update disables it once progressTime reaches 1. Both movements write the same localPosition,
 * so while they overlap the later write in a frame wins.
 */
#include "look/Shake.h"

#include <algorithm>
#include <cmath>

#include "core/MainValues.h"
#include "platform/MathUtil.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "core/SharedCurve.h"

namespace velvane {

void Shake::Awake() {
    point = kRestOffset;
    SetEnabled(false);  // runs only while a shake is active
}

void Shake::SetShake(float intense, float speed, float fallOff) {
    if (progressTime >= 1 || intense > magntude) {
        progressTime = 0;
        shakeSpeed = speed;
        magntude = intense;
        shakeFallOff = fallOff;
    } else {
        // May go below 0 (0.1 - 1.0 / 5 = -0.1); the clamp in Update lifts it back to the range.
        progressTime -= intense / 5;  // a weaker request prolongs the stronger shake
    }
    SetEnabled(true);
}

void Shake::Update() {
    if (reset) {
        reset = false;
        progressTime = 0;
    }
    // With fall-off 1 the envelope lasts 1 / 2.5 = 0.4 seconds.
    progressTime = Clamp(progressTime + Time::DeltaTime() * shakeFallOff * 2.5f, 0.0f, 1.0f);
    const float wave = std::sin(Time::SinceStart() * shakeSpeed * 100);
    transform().localPosition = {point.x, point.y + wave * magntude / 10 * fallOffSetting.Evaluate(progressTime),
                                 point.z};
    if (progressTime >= 1) SetEnabled(false);
}

Routine Shake::ClearCameraOffset() {
    float t = 0;
    while (t < 1) {
        t = std::min(1.0f, t + Time::DeltaTime());
        transform().localPosition = LerpUnclamped(kStartOffset, kRestOffset, SharedCurve(4, t));
        co_await NextFrame();
    }
}

void Shake::ExecuteAction(std::uint8_t i) {
    if (i == 1) {
        offsetReturn.Stop();  // one return at a time
        offsetReturn = StartRoutine(ClearCameraOffset());
    } else if (i == 2) {
        offsetReturn.Stop();
        transform().localPosition = kStartOffset;
    }
}

float ShakeSetup::Intensity(float distance) const {
    // With strength 1 and distanceOffset 0.45, distance 2 gives 0.55; distance 4 would lose 1.35,
    // capped at 1, leaving 0.
    return strength - Clamp((distance - 1) * distanceOffset, 0.0f, strength);
}

void ShakeSetup::Request(float distance) const {
    if (Shake* shake = GlobalValues::InvokeEvents::CameraShake.Get()) shake->SetShake(Intensity(distance), speed, 1);
}

void SoundSetup::Request() const {
    if (AudioSource* s = sound.Get()) s->Play();
}

}  // namespace velvane
