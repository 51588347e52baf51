/*
 * Places the moved object each frame from the marker's z, with no state between frames; without a
 * progress value it stays where it is.
 */
#include "objects/Move.h"

#include <cmath>

#include "core/MainValues.h"
#include "objects/ProgressMarker.h"
#include "platform/MathUtil.h"
#include "core/SharedCurve.h"

namespace velvane {

using GlobalValues::MainValues;

namespace {
constexpr std::size_t kMoveCurve = 5;
}

void Move::Awake() { levelProgress = MainValues::levelProgress; }

// t is 0 at the offset and 1 at the place. A slider at P = pos.z + 1.1 has a sine of 0, so t is
// 0.5, halfway.
glm::vec3 Move::PositionAt(float P) const {
    float t;
    if (slider) {
        t = (std::sin((P - 1.1f - pos.z) / -1.5f) + 1.0f) / 2.0f;
    } else {
        const float s = InverseLerp(pos.z - MainValues::moveReactionDistance, pos.z - MainValues::moveFinishOffset, P);
        t = SharedCurve(kMoveCurve, s);
    }
    return Lerp(pos + startPos, pos, t);
}

void Move::Update() {
    float P;
    if (!ProgressZ(levelProgress, P)) return;
    if (SceneObject* moved = anim.Get()) moved->transform.SetPosition(PositionAt(P));
}

}  // namespace velvane
