#pragma once
// A bare play scene for the track objects that follow the progress marker: an engine at a fixed
// step, the progress marker published as MainValues::levelProgress, and the shared curve list
// (every entry a straight line from (0, 0) to (1, 1) unless a test sets another). The globals it
// touches are put back afterwards.
#include <vector>

#include "core/MainValues.h"
#include "platform/AnimationCurve.h"
#include "platform/Engine.h"
#include "look/Shake.h"

namespace velvane::testutil {

class ProgressTrack {
public:
    ProgressTrack()
        : savedProgress(GlobalValues::MainValues::levelProgress),
          savedCurves(GlobalValues::MainValues::curves),
          savedShake(GlobalValues::InvokeEvents::CameraShake),
          savedReaction(GlobalValues::MainValues::moveReactionDistance),
          savedFinish(GlobalValues::MainValues::moveFinishOffset),
          curves(8, AnimationCurve::Linear(0, 0, 1, 1)) {
        engine.SetFixedStep(1.0f / 60.0f);
        progress = &engine.CreateObject("progress");
        GlobalValues::MainValues::levelProgress = progress;
        GlobalValues::MainValues::curves = &curves;
        GlobalValues::MainValues::moveReactionDistance = 5.5f;
        GlobalValues::MainValues::moveFinishOffset = 2.5f;
    }
    ~ProgressTrack() {
        GlobalValues::MainValues::levelProgress = savedProgress;
        GlobalValues::MainValues::curves = savedCurves;
        GlobalValues::InvokeEvents::CameraShake = savedShake;
        GlobalValues::MainValues::moveReactionDistance = savedReaction;
        GlobalValues::MainValues::moveFinishOffset = savedFinish;
    }

    /// Puts the progress marker at z.
    void At(float z) { progress->transform.SetPosition({0, 0, z}); }
    /// Puts the marker at z and runs one frame.
    void FrameAt(float z) {
        At(z);
        engine.Frame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }

private:
    Ref<SceneObject> savedProgress;
    std::vector<AnimationCurve>* savedCurves;
    Ref<Shake> savedShake;
    float savedReaction, savedFinish;

public:
    Engine engine;
    SceneObject* progress = nullptr;
    std::vector<AnimationCurve> curves;
};

}  // namespace velvane::testutil
