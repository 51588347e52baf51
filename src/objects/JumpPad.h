#pragma once
// Pads that play their spring animation when the ball jumps from them: `JumpPad` for jump
// pads, `SmallJump` for the small jump pad. Until triggered they do nothing; once triggered
// they run their spring curve on with twice the frame time, showing the stretched look while
// the spring is out and the resting look otherwise.
#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace velvane {

class PadSpring : public Component {
public:
    AnimationCurve jumpAnimation;  // spring curve
    Ref<SceneObject> part1;        // resting look
    Ref<SceneObject> part2;        // stretched look
    float progress = 0;            // time into the curve

    /// Starts the spring; a spring already running runs on (nothing restarts).
    void Trigger() { triggered = true; }
    bool isTriggered() const { return triggered; }

protected:
    void Update() override;
    /// Shows the looks for the spring curve's value at the current progress.
    virtual void Pose(float curveValue) = 0;
    /// Both looks at `local`, the resting look shown exactly when `resting`.
    void Place(const glm::vec3& local, bool resting);
    /// The resting look's local position (the stretched look's when there is no resting look).
    glm::vec3 RestPosition() const;

private:
    bool triggered = false;
};

/// Springs out along its local z (the pad's up in its modelled frame) by the curve's value.
class JumpPad : public PadSpring {
protected:
    void Pose(float curveValue) override;
};

/// Springs along its local y by half the curve's value, downwards for a positive value.
class SmallJump : public PadSpring {
protected:
    void Pose(float curveValue) override;
};

}  // namespace velvane
