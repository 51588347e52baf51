/*
 * Recomputes each unit's local height from the time since start every frame, so no wave state is
 * carried between frames.
 */
#include "objects/PortalAnimation.h"

#include <cmath>

#include "platform/MathUtil.h"
#include "platform/Time.h"

namespace velvane {

float PortalAnimation::HeightAt(int i, int j, float time) const {
    const float fi = float(i);
    const float w = std::sin(float(distanceLevel) * 0.2f * float(j) + time * speed + ringOffset * fi);
    // The wave term w - 1 runs from -2 to 0. With ringDistance 1, the stacking term puts ring 0 at
    // +8 and ring 8 at 0.
    return (w - 1.0f) * magntude * animationSpeedCurve.Evaluate(InverseLerp(8, 0, fi)) - ringDistance * (fi - 8.0f) -
           distanceCurve.Evaluate(InverseLerp(0, 8, fi));
}

void PortalAnimation::Update() {
    const float time = Time::SinceStart();
    for (size_t i = 0; i < Rings.size(); ++i) {
        const auto& units = Rings[i].Units;
        for (size_t j = 0; j < units.size(); ++j)
            if (SceneObject* u = units[j].Get()) u->transform.localPosition.y = HeightAt(int(i), int(j), time);
    }
}

}  // namespace velvane
