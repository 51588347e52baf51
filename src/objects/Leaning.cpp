/*
 * Sets the group's lean each frame from the progress marker's z alone, and destroys the group's
 * object once it has no children left.
 */
#include "objects/Leaning.h"

#include "core/MainValues.h"
#include "objects/ProgressMarker.h"
#include "platform/Engine.h"
#include "platform/MathUtil.h"
#include "core/SharedCurve.h"

namespace velvane {

namespace {
constexpr std::size_t kLeanCurve = 4;
}

void Leaning::Awake() {
    startPos = transform().position();
    progressPos = GlobalValues::MainValues::levelProgress;
}

float Leaning::AngleAt(float P) const {
    const float t = InverseLerp(startPos.z - 1.0f, startPos.z - 7.0f, P);
    return angle * SharedCurve(kLeanCurve, t);
}

void Leaning::Update() {
    if (gameObject().ChildCount() == 0) {
        engine().Destroy(&gameObject());
        return;
    }
    float P;
    if (!ProgressZ(progressPos, P)) return;
    transform().SetLocalEulerAngles({0.0f, 0.0f, AngleAt(P)});
}

}  // namespace velvane
