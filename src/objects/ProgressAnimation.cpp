#include "objects/ProgressAnimation.h"

#include <glm/geometric.hpp>

#include "core/MainValues.h"
#include "objects/ProgressMarker.h"
#include "platform/MathUtil.h"

namespace velvane {

void ProgressAnimation::OnEnable() {
    if (!frameCountKnown() && !counting.Running()) counting = StartRoutine(CountFrames());
}

void ProgressAnimation::Start() {
    progressPos = GlobalValues::MainValues::levelProgress;
    if (Animator* a = controller.Get()) {
        a->speed = 0;
        a->Play(animationName, 0, 0);
    }
}

Routine ProgressAnimation::CountFrames() {
    for (;;) {
        const Animator* a = controller.Get();
        const AnimationClip* clip = a ? a->CurrentClip(0) : nullptr;
        if (clip && clip->name == animationName) {
            const float frames = clip->FrameCount();
            co_await NextFrame();
            maxFrames = frames;
            co_return;
        }
        co_await NextFrame();
    }
}

float ProgressAnimation::ClipPosition(float P) const {
    const float t = (float(focalFrame) / maxFrames) * (P + focalOffset - startPosition + startAnimation) / startAnimation;
    return loop ? t : Clamp01(t);
}

void ProgressAnimation::Update() {
    float P;
    if (!ProgressZ(progressPos, P)) return;
    const float t = ClipPosition(P);
    if (Animator* a = controller.Get()) a->Play(animationName, 0, t);
    // Frame marks need the real frame count: before it is known every mark would look passed
    // at once, and be passed again as soon as it is known.
    if (!frameCountKnown()) return;
    PassMarks(t, P);
    lastValue = t;
}

void ProgressAnimation::PassMarks(float t, float P) {
    // Passed going forward: from at or below the mark to above it. (A mark at frame 0 would
    // otherwise never sound once the clip has rested at its start.)
    auto passed = [&](int frame) {
        const float a = float(frame) / maxFrames;
        return t > a && a >= lastValue;
    };
    for (const SoundSetup& s : sounds)
        for (int f : s.playOnFrame)
            if (passed(f)) s.Request();
    if (shakes.empty()) return;
    const glm::vec3 at = transform().position();
    const float d = glm::distance(at, glm::vec3(at.x, at.y, P));
    for (const ShakeSetup& s : shakes)
        for (int f : s.playOnFrame)
            if (passed(f)) s.Request(d);
}

}  // namespace velvane
