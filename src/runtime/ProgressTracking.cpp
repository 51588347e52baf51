#include "runtime/ProgressTracking.h"

#include <algorithm>
#include <limits>

#include "core/MainValues.h"
#include "platform/Input.h"
#include "platform/MathUtil.h"
#include "platform/Settings.h"
#include "platform/Time.h"

namespace velvane {

using GlobalValues::MainValues;

namespace {
constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

/// The pointer: the most recent touch on a touch screen, else the mouse.
glm::vec3 PointerPosition() {
    const int touches = Input::touchCount();
    if (touches > 0) {
        const glm::vec2 p = Input::GetTouch(touches - 1).position;
        return {p.x, p.y, 0.0f};
    }
    return Input::mousePosition();
}

void MoveZ(SceneObject* object, float dz) {
    if (!object) return;
    glm::vec3 p = object->transform.position();
    p.z += dz;
    object->transform.SetPosition(p);
}
}  // namespace

void ProgressTracking::Awake() {
    sensePref = 0.5f + 0.5f * Settings::GetFloat("Sensibility", 0.0f);
    cameraSpeed = levelSpeed;
    const glm::vec3 forward{0.0f, 0.0f, MainValues::startPos};
    SceneObject* objects[3] = {cameraPos.Get(), ball.Get(), progress.Get()};
    for (size_t k = 0; k < 3; ++k) {
        if (!objects[k]) continue;
        StartPoint[k] = objects[k]->transform.position() + forward;
        objects[k]->transform.SetPosition(StartPoint[k]);
    }
    track = !MainValues::preview;
}

void ProgressTracking::ProcessLevel(int id) {
    switch (id) {
        case 1: run = true; break;
        case 2: lose = true; break;
        case 3: ResetPoses(); break;
        case 4: win = true; break;
        default: break;
    }
}

void ProgressTracking::ResetPoses() {
    SceneObject* objects[3] = {cameraPos.Get(), ball.Get(), progress.Get()};
    for (size_t k = 0; k < 3; ++k)
        if (objects[k]) objects[k]->transform.SetPosition(StartPoint[k]);
    win = run = lose = false;
    cameraSpeed = levelSpeed;
}

void ProgressTracking::ShiftStart(float dz) {
    for (glm::vec3& p : StartPoint) p.z += dz;
}

float ProgressTracking::SteeringTarget(const glm::vec3& screen) const {
    const Camera* cam = camera.Get();
    if (!cam) return 0.0f;
    // The near plane is wider or narrower with the screen's shape; the pointer's offset from
    // the centre is scaled to what it spans on a screen of the tuned shape. Points on the near
    // plane are affine in the screen's x, so the centre and the edge give every other one.
    const float width = float(cam->pixelWidth());
    const float nearPlane = cam->nearClipPlane;
    const glm::vec3 centre = cam->ScreenToWorldPoint({0.5f * width, screen.y, nearPlane});
    const glm::vec3 edge = cam->ScreenToWorldPoint({width, screen.y, nearPlane});
    const float across = (2.0f * screen.x / width - 1.0f) * ballSet.aspect / cam->aspect();
    const float onNearPlane = centre.x + (edge.x - centre.x) * across;
    const float cameraX = cam->transform().position().x;
    return (onNearPlane - cameraX) * ballSet.sense * sensePref;
}

void ProgressTracking::Update() {
    const float dt = Time::DeltaTime();
    cameraSet.divider = MainValues::widthSize < 1 ? 3.0f : 2.0f;
    // The level loader may set the speed after this component was created; until the run
    // starts the rig simply takes the level's speed, so it always leaves at that speed.
    if (!run && !lose && !win) cameraSpeed = levelSpeed;
    if (run) {
        if (!lose && !win && track) Steer(dt);
        FollowBall(dt);
        Advance(dt);
    }
    SlowDown(dt);
}

void ProgressTracking::Steer(float dt) {
    SceneObject* b = ball.Get();
    if (!b) return;
    const float target = SteeringTarget(PointerPosition());
    glm::vec3 p = b->transform.position();
    p.x = SmoothDamp(p.x, target, smooth[0], ballSet.speed, kNoSpeedLimit, dt);
    b->transform.SetPosition(p);
}

void ProgressTracking::FollowBall(float dt) {
    SceneObject* rig = cameraPos.Get();
    SceneObject* b = ball.Get();
    if (!rig || !b) return;
    glm::vec3 p = rig->transform.position();
    p.x = SmoothDamp(p.x, b->transform.position().x / cameraSet.divider, smooth[1], cameraSet.speed, kNoSpeedLimit, dt);
    rig->transform.SetPosition(p);
}

void ProgressTracking::Advance(float dt) {
    if (!lose && rolling) MoveZ(ball.Get(), dt * levelSpeed);
    MoveZ(cameraPos.Get(), dt * cameraSpeed);
    if (SceneObject* marker = progress.Get())
        marker->transform.SetPosition({0.0f, 0.0f, marker->transform.position().z + dt * levelSpeed});
}

void ProgressTracking::SlowDown(float dt) {
    if (lose) cameraSpeed = std::max(0.0f, cameraSpeed - 5.0f * dt);
    if (win) {
        if (speed == -1.0f) speed = cameraSpeed;
        cameraSpeed = std::max(0.0f, cameraSpeed - 0.75f * speed * dt);
    }
}

}  // namespace velvane
