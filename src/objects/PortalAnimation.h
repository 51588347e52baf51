#pragma once
// The start portal's rings of units waving up and down: ring i, unit j follows
// sin(distanceLevel * 0.2 * j + time * speed + ringOffset * i), scaled per ring by
// `animationSpeedCurve` and stacked by `ringDistance` and `distanceCurve` (eight rings deep).
#include <vector>

#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace velvane {

struct TransformArray {
    std::vector<Ref<SceneObject>> Units;
};

class PortalAnimation : public Component {
public:
    float magntude = 1;
    float speed = 1;
    float ringDistance = 1;
    float ringOffset = 0;
    int distanceLevel = 0;
    AnimationCurve animationSpeedCurve;  // wave height by ring (1 at the innermost, 0 at ring 8)
    AnimationCurve distanceCurve;        // extra depth by ring (0 at ring 0, 1 at ring 8)
    std::vector<TransformArray> Rings;

    /// Local height of unit j of ring i at `time` seconds.
    float HeightAt(int ring, int unit, float time) const;

protected:
    void Update() override;
};

}  // namespace velvane
