#pragma once
// Two simple camera movers for scenes outside the run.
//   CameraTracking  follows the ball sideways (amplified) and scrolls forward at a fixed speed.
//   Camera_Tracker  moves along its forward axis with the "Vertical" input axis, never behind z 0.
#include <string_view>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace velvane {

class CameraTracking : public Component {
public:
    float followIntensity = 3;
    float scrollingSpeed = 0;  // units per second along z (scene content)
    Ref<SceneObject> ballTransform;

protected:
    void Update() override;
};

class Camera_Tracker : public Component {
public:
    float speed = 3;

    /// Reads the text as a decimal number with "." into `speed`; throws FormatError otherwise.
    void SetSpeed(std::string_view speedValue);

protected:
    void Update() override;
};

}  // namespace velvane
