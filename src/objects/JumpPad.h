#pragma once
// Pads that play their spring animation when the ball jumps from them: `JumpPad` for jump
// pads, `SmallJump` for the small jump pad.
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
};

class JumpPad : public PadSpring {};
class SmallJump : public PadSpring {};

}  // namespace velvane
