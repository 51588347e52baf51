#pragma once
// A tile that flies into its place from an offset as the progress marker comes near, or (as a
// slider) swings between its place and the offset. World generation creates and configures it.
#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace velvane {

class Move : public Component {
public:
    glm::vec3 pos{0.0f};       // the tile's place (world position)
    glm::vec3 startPos{0.0f};  // offset from the place at which the tile starts
    Ref<SceneObject> anim;     // the moved object
    bool slider = false;       // swing to and fro instead of flying in once
    Ref<SceneObject> levelProgress;

    /// Where `anim` stands at progress z: in from the offset between moveReactionDistance and
    /// moveFinishOffset before the row (eased by shared curve 5), or, as a slider, on a sine that
    /// reaches the place whenever it peaks (one swing per 3 pi of progress).
    glm::vec3 PositionAt(float progressZ) const;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace velvane
