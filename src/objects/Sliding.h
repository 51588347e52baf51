#pragma once
// A row of tiles sliding sideways to and fro along the track (row groups of tile IDs 5 and 6).
// Plain mode moves the row's root between its start and 4 columns aside, once there and back
// for every 2 * `speed` of progress, each `steps` putting it 2 units of progress ahead in phase.
// Rolling mode (with a `rolling` visual) swings the local x by 2 either way and rolls the visual.
#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace velvane {

class Sliding : public Component {
public:
    std::uint8_t steps = 0;     // phase step of this piece
    float offset = -0.075f;     // extra phase
    Ref<SceneObject> rolling;   // optional rolling visual; when set, the rolling mode is used
    bool r = false;             // slide towards -x instead of +x
    glm::vec3 startPos{0.0f};   // taken at creation
    float speed = 9.0f;         // length of progress for half a swing
    Ref<SceneObject> progressPos;

    /// Plain mode: the world x of the row at progress z.
    float PlainX(float progressZ) const;
    /// Rolling mode: the local x at progress z.
    float RollingX(float progressZ) const;

protected:
    // World generation sets `steps` and `r` right after adding the component, so the start
    // values are taken before the first frame rather than on adding.
    void Start() override;
    void Update() override;

private:
    float Phase(float progressZ) const;
    bool rollingMode = false;  // chosen at creation; losing the visual later does not switch modes
};

}  // namespace velvane
