#include "objects/DecorMotion.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/MainValues.h"
#include "platform/Time.h"

namespace velvane {

void Rotate::Update() {
    rotation += Time::DeltaTime() * rotationSpeed * 100.0f;
    if (rotation > 360.0f) rotation -= 360.0f;
    const glm::vec3 e = transform().localEulerAngles();
    transform().SetLocalEulerAngles(ui ? glm::vec3(e.x, e.y, rotation) : glm::vec3(e.x, rotation, e.z));
}

void RotationalWave::Awake() { startTime = Time::SinceStart(); }

void RotationalWave::Update() {
    const glm::vec3 e = transform().localEulerAngles();
    transform().SetLocalEulerAngles({e.x, e.y, std::sin(1.5f * (Time::SinceStart() - startTime)) * degrees});
}

void ShakeObject::Update() {
    glm::vec3 p(0.0f);
    p[int(Axis)] = std::sin(Time::SinceStart() * speed) * magntude;
    transform().localPosition = p;
}

void LockView::Update() {
    // A catalogue piece cannot name the scene's camera: without a view it faces the play camera.
    SceneObject* target = view ? view.Get() : GlobalValues::MainValues::camera.Get();
    if (!target) return;
    const glm::vec3 direction = target->transform.position() - transform().position();
    if (glm::length(direction) <= 0.0f) return;  // standing on the target: no direction to face
    // Forward is +z, up +y: the look rotation maps +z onto the direction.
    transform().SetRotation(glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0)));
    transform().SetLocalEulerAngles({0.0f, transform().localEulerAngles().y - 180.0f, 0.0f});
}

}  // namespace velvane
