#pragma once
// Roads that rise from below (RoadUp) or sink from above (RoadDown) into their place while the
// progress marker approaches their row. The pieces carry them; world generation sets `pos`.
#include <cstddef>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace velvane {

class RoadMotion : public Component {
public:
    Ref<SceneObject> anim;       // the moved tile
    float pos = 0;               // the tile's row (its z)
    float startPos = 7.5f;       // distance before `pos` at which the motion starts
    float endPos = 1.0f;         // distance before `pos` at which it ends
    float startHeightPos = 5.0f; // height of the motion
    Ref<SceneObject> levelProgress;

    /// Local height of the tile at progress z: (a - 1) * startHeightPos, a being the road's
    /// shared curve at the progress between startPos and endPos before the row.
    float HeightAt(float progressZ) const;

protected:
    explicit RoadMotion(std::size_t curve) : curve(curve) {}
    void Awake() override;
    void Update() override;

private:
    std::size_t curve;  // index in the shared curve list
};

/// Rises from below (shared curve 1).
class RoadUp : public RoadMotion {
public:
    RoadUp() : RoadMotion(1) {}
};

/// Sinks from above (shared curve 6).
class RoadDown : public RoadMotion {
public:
    RoadDown() : RoadMotion(6) {}
};

}  // namespace velvane
