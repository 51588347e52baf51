/*
 * Shares one scale between two motions: OnBeat starts MoveToScale, OnUpdate keeps its hands off
 * while m_isBeat is set, and once the routine clears the flag it eases the scale back to rest.
 */
#include "ui/SyncButton.h"

#include "platform/MathUtil.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace velvane {

void SyncButton::OnUpdate() {
    AudioSyncer::OnUpdate();
    if (m_isBeat) return;
    glm::vec3& scale = transform().localScale;
    scale = Lerp(scale, restScale, restSmoothTime * Time::DeltaTime());
}

void SyncButton::OnBeat() {
    AudioSyncer::OnBeat();
    // A beat can arrive during a pulse; stopping the old one keeps two routines from writing the
    // same scale.
    pulse.Stop();
    pulse = StartRoutine(MoveToScale(beatScale));
}

Routine SyncButton::MoveToScale(glm::vec3 target) {
    // Starts from the current scale, so a beat in mid-motion causes no jump.
    const glm::vec3 initial = transform().localScale;
    float t = 0;
    while (true) {
        // A pulse of no length reaches its target at once (no division by zero).
        const float fraction = timeToBeat > 0 ? t / timeToBeat : 1.0f;
        if (fraction >= 1.0f) {
            transform().localScale = target;
            break;
        }
        transform().localScale = LerpUnclamped(initial, target, fraction);
        t += Time::DeltaTime();
        co_await NextFrame();
    }
    m_isBeat = false;
}

}  // namespace velvane
