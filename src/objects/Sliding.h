#pragma once
// A row of tiles sliding sideways to and fro along the track (row groups of tile IDs 5 and 6).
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
};

}  // namespace velvane
