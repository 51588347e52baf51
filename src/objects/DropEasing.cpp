#include "objects/DropEasing.h"

#include <cmath>

#include "platform/MathUtil.h"

namespace velvane {

DropEasing::DropEasing(float elasticity, float gravity, float nMax, float distancing) {
    SetValues(elasticity, gravity, nMax, distancing);
}

void DropEasing::SetValues(float e, float g, float n, float d) {
    elasticity = e;
    gravity = g;
    nMax = n;
    distancing = d;
}

float DropEasing::GetAnimationEasing(float startPos, float endPos, float tm) const {
    // Without an approach time there is no approach speed to bounce with: it is there at once.
    if (!(distancing > 0)) return endPos;
    const float base = startPos + (endPos - startPos) * Clamp(tm / distancing, 0.0f, 1.0f);
    if (tm < distancing) return base;
    const float t = tm - distancing;  // since arrival
    float speed = elasticity * std::abs(endPos - startPos) / distancing;
    float start = 0;  // of the current bounce
    for (int n = 1; float(n) < nMax; ++n) {
        const float length = gravity > 0 ? 2 * speed / gravity : 0;
        if (!(length > 0)) break;  // no speed left (or no gravity to turn it): at rest
        if (t < start + length) {
            const float s = t - start;
            return endPos - (speed * s - gravity * s * s / 2);
        }
        start += length;
        speed *= elasticity;
    }
    return endPos;
}

}  // namespace velvane
