#include "objects/Sliding.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "core/MainValues.h"
#include "level/TrackCodes.h"
#include "objects/ProgressMarker.h"
#include "platform/Engine.h"
#include "platform/MathUtil.h"

namespace velvane {

namespace {
constexpr float kPi = glm::pi<float>();
}

void Sliding::Start() {
    progressPos = GlobalValues::MainValues::levelProgress;
    rollingMode = bool(rolling);
    if (!rollingMode) {
        startPos = transform().localPosition;
        return;
    }
    const SceneObject* owner = &gameObject();
    for (int up = 0; up < 3 && owner; ++up) owner = owner->parent();
    // Without three levels above it there is nothing to take the place from: keep the own one.
    startPos = owner ? owner->transform.localPosition : transform().localPosition;
    startPos.z = transform().position().z;
    // The phase step is the piece's track column, counted from the other edge (its mirrored
    // place) for a row sliding towards -x.
    const float s = r ? TrackColumnOfX(-startPos.x) : TrackColumnOfX(startPos.x);
    steps = static_cast<std::uint8_t>(RoundToInt(s));
}

float Sliding::Phase(float P) const { return (P + 2.0f * float(steps) + 0.5f - startPos.z) / -speed; }

float Sliding::PlainX(float P) const {
    const float w = std::sin(3.0f * kPi / 2.0f + (offset + Phase(P)) * kPi);
    const float side = 4.0f * (w + 1.0f) / 2.0f;
    return r ? startPos.x - side : startPos.x + side;
}

float Sliding::RollingX(float P) const {
    const float w = std::sin(3.0f * kPi / 2.0f + Phase(P) * kPi);
    return r ? -startPos.x - 2.0f * w : -startPos.x + 2.0f * w;
}

void Sliding::Update() {
    if (!rollingMode && gameObject().ChildCount() == 0) {
        engine().Destroy(&gameObject());
        return;
    }
    float P;
    if (!ProgressZ(progressPos, P)) return;
    if (!rollingMode) {
        transform().SetPosition({PlainX(P), startPos.y, startPos.z});
        return;
    }
    const float x = RollingX(P);
    transform().localPosition.x = x;
    if (SceneObject* visual = rolling.Get()) visual->transform.SetLocalEulerAngles({0.0f, 0.0f, x * -25.0f * kPi});
}

}  // namespace velvane
