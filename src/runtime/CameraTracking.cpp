/*
 * Moves two kinds of camera once per frame, one after the ball and one by input axis, with steps
 * scaled by the frame time.
 */
#include "runtime/CameraTracking.h"

#include "core/MainValues.h"
#include "platform/Input.h"
#include "platform/MathUtil.h"
#include "platform/Time.h"

namespace velvane {

void CameraTracking::Update() {
    const float dt = Time::DeltaTime();
    glm::vec3 p = transform().position();
    // Closes part of the gap each frame: a frame of 0.016 s gives a blend factor of 0.16.
    if (ballTransform) p.x = Lerp(p.x, ballTransform->transform.position().x * followIntensity, dt * 10);
    p.z += dt * scrollingSpeed;
    transform().SetPosition(p);
}

void Camera_Tracker::SetSpeed(std::string_view speedValue) { speed = GlobalValues::MainValues::GetCI().ParseFloat(speedValue); }

void Camera_Tracker::Update() {
    const float dt = Time::DeltaTime();
    const float v = Input::GetAxis("Vertical");
    // A step that would end below z 0 puts the camera at the origin instead, which resets x and y
    // too.
    if (transform().position().z + dt * v * speed * 10 < 0) {
        transform().SetPosition({0, 0, 0});
        return;
    }
    transform().Translate(transform().forward() * (dt * 10 * speed * v));
}

}  // namespace velvane
