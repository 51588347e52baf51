#pragma once
// Switches a camera between perspective and orthographic projection with a blend instead of a
// jump: for `ProjectionChangeTime` seconds its projection matrix is an element-wise mix of the
// two. Towards orthographic the mix runs by the square root of the progress (fast at first),
// back towards perspective by its square (slow at first).
#include <glm/mat4x4.hpp>

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace velvane {

/// from + (to - from) × t for every element, t clamped to 0..1.
glm::mat4 MatrixLerp(const glm::mat4& from, const glm::mat4& to, float t);

class CameraProjection : public Component {
public:
    Ref<Camera> camera;
    float ProjectionChangeTime = 0.5f;
    bool ChangeProjection = false;  // request a switch; taken as the blend starts, dropped while one runs
    bool _changing = false;
    float _currentT = 0;

protected:
    void Update() override;
    void LateUpdate() override;
};

}  // namespace velvane
