#include "objects/FragileTile.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Time.h"
#include "core/SharedCurve.h"

namespace velvane {

namespace {
constexpr std::size_t kFallCurve = 0;
constexpr float kCurveSpeed = 1.25f;  // the curve is run through in 0.8 s; the tile lingers at its end
}  // namespace

void FragileTile::Activate() {
    StartRoutine(Fall());
    if (sound) sound->Play();
    if (render) render->sharedMaterial = activeMaterial;
}

Routine FragileTile::Fall() {
    const glm::vec3 rest = transform().localPosition;
    float p = 0;
    while (true) {
        p = std::clamp(p + Time::DeltaTime(), 0.0f, 1.0f);
        transform().localPosition = {rest.x, SharedCurve(kFallCurve, kCurveSpeed * p), rest.z};
        co_await NextFrame();
        if (p >= 1) break;
    }
    Destroy(&gameObject());
}

}  // namespace velvane
