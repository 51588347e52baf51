#pragma once
// A bare play scene for the track objects that follow the progress marker: an engine at a fixed
// step, the progress marker published as MainValues::levelProgress, and the shared curve list
// (every entry a straight line from (0, 0) to (1, 1) unless a test sets another). It starts and
// leaves the process-wide game state as a fresh process has it.
#include <vector>

#include "core/GlobalsGuard.h"
#include "core/MainValues.h"
#include "platform/AnimationCurve.h"
#include "platform/Engine.h"
#include "look/Shake.h"

namespace velvane::testutil {

class ProgressTrack {
public:
    ProgressTrack() : curves(8, AnimationCurve::Linear(0, 0, 1, 1)) {
        engine.SetFixedStep(1.0f / 60.0f);
        progress = &engine.CreateObject("progress");
        GlobalValues::MainValues::levelProgress = progress;
        GlobalValues::MainValues::curves = &curves;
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

    GlobalsGuard globals;  // first in, last out
    Engine engine;
    SceneObject* progress = nullptr;
    std::vector<AnimationCurve> curves;
};

}  // namespace velvane::testutil
