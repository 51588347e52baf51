#include "objects/Road.h"

#include "core/MainValues.h"
#include "objects/ProgressMarker.h"
#include "platform/Engine.h"
#include "platform/MathUtil.h"
#include "core/SharedCurve.h"

namespace velvane {

void RoadMotion::Awake() { levelProgress = GlobalValues::MainValues::levelProgress; }

float RoadMotion::HeightAt(float P) const {
    const float s = InverseLerp(pos - startPos, pos - endPos, P);
    return (SharedCurve(curve, s) - 1.0f) * startHeightPos;
}

void RoadMotion::Update() {
    // The tile may be removed on its own (it carried the row's objects): the road goes with it.
    SceneObject* tile = anim.Get();
    if (!tile) {
        engine().Destroy(&gameObject());
        return;
    }
    float P;
    if (!ProgressZ(levelProgress, P)) return;
    tile->transform.localPosition = {0.0f, HeightAt(P), 0.0f};
}

}  // namespace velvane
