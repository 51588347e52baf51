/*
 * Drives a triggered spring from its curve and writes the value straight into one local axis, z
 * for one pad and y for the other. The remaining axes are read back through RestPosition, so they
 * survive each frame while the animated one is replaced, not added to.
 */
#include "objects/JumpPad.h"

#include "platform/Time.h"

namespace velvane {

void PadSpring::Update() {
    if (!triggered) return;
    progress += 2.0f * Time::DeltaTime();
    Pose(jumpAnimation.Evaluate(progress));
}

glm::vec3 PadSpring::RestPosition() const {
    if (SceneObject* p = part1.Get()) return p->transform.localPosition;
    if (SceneObject* p = part2.Get()) return p->transform.localPosition;
    return glm::vec3(0.0f);
}

// Both looks get the position, so the swap between them happens on the spot.
void PadSpring::Place(const glm::vec3& local, bool resting) {
    if (SceneObject* p = part1.Get()) {
        p->SetActive(resting);
        p->transform.localPosition = local;
    }
    if (SceneObject* p = part2.Get()) {
        p->SetActive(!resting);
        p->transform.localPosition = local;
    }
}

void JumpPad::Pose(float c) {
    const glm::vec3 rest = RestPosition();
    Place({rest.x, rest.y, c}, c == 0.0f);
}

void SmallJump::Pose(float curveValue) {
    const float c = -0.5f * curveValue;
    const glm::vec3 rest = RestPosition();
    Place({rest.x, c, rest.z}, c <= 0.0f);
}

}  // namespace velvane
