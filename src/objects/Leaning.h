#pragma once
// A run of tiles that leans into place about its pivot as the progress marker comes near
// (row groups of tile IDs 7 and 8): fully turned by `angle` (shaped by shared curve 4) 7 units
// before its row, level from 1 unit before on.
#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace velvane {

class Leaning : public Component {
public:
    float angle = 30.0f;
    Ref<SceneObject> progressPos;
    glm::vec3 startPos{0.0f};  // taken at creation

    /// The lean about z, in degrees, at progress z.
    float AngleAt(float progressZ) const;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace velvane
