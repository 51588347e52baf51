/*
 * Builds the view and projection matrices of a camera and converts points between the world and
 * screen pixels with them. The matrices are computed on each call from the transform, the fields
 * and the screen size, so a change shows in the next call. A screen ray joins two converted
 * points, one on each clip plane. While enabled, the camera is listed among the engine's
 * renderables.
 */
#include "platform/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Engine.h"
#include "platform/Material.h"
#include "platform/Services.h"

namespace velvane {
namespace {

glm::vec3 Project(const glm::mat4& m, const glm::vec3& p) {
    const glm::vec4 c = m * glm::vec4(p, 1.0f);
    // Keeps the division finite for a point in the camera's own plane, where a perspective w is 0.
    const float w = std::abs(c.w) > 1e-12f ? c.w : 1e-12f;
    return glm::vec3(c) / w;
}

}  // namespace

// At least 1, so that aspect and the screen conversions do not divide by zero when the screen has
// no size.
int Camera::pixelWidth() const { return std::max(1, Services::Of(engine()).screen.width); }
int Camera::pixelHeight() const { return std::max(1, Services::Of(engine()).screen.height); }

float Camera::aspect() const {
    if (aspectOverride) return *aspectOverride;
    return float(pixelWidth()) / float(pixelHeight());
}

glm::mat4 Camera::projectionMatrix() const {
    if (projectionOverride) return *projectionOverride;
    const float a = aspect();
    if (orthographic) {
        const float h = orthographicSize;
        return glm::orthoRH_NO(-h * a, h * a, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveRH_NO(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // The inverse of the camera's placement (scale ignored), then z flipped: the world is
    // left-handed with the camera looking along +z, camera space looks down -z.
    glm::mat4 placement = glm::mat4_cast(transform().rotation());
    placement[3] = glm::vec4(transform().position(), 1.0f);
    // A point 5 units ahead has z = 5 after the inverse and -5 after the flip.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(placement);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::mat4 view = worldToCameraMatrix();
    const glm::vec3 ndc = Project(projectionMatrix() * view, world);
    const float distance = -(view * glm::vec4(world, 1.0f)).z;
    return {(ndc.x + 1) * 0.5f * float(pixelWidth()), (ndc.y + 1) * 0.5f * float(pixelHeight()), distance};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const glm::mat4 proj = projectionMatrix();
    // Clip depth of the requested distance, then back through the inverse of view and projection.
    const float ndcZ = Project(proj, glm::vec3(0, 0, -screen.z)).z;
    // Undoes the pixel mapping of WorldToScreenPoint: on a screen 800 wide, x = 600 gives 0.5.
    const glm::vec3 ndc{2 * screen.x / float(pixelWidth()) - 1, 2 * screen.y / float(pixelHeight()) - 1, ndcZ};
    return Project(glm::inverse(proj * worldToCameraMatrix()), ndc);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    const glm::vec3 a = ScreenToWorldPoint({screen, nearClipPlane});
    const glm::vec3 b = ScreenToWorldPoint({screen, farClipPlane});
    const glm::vec3 d = b - a;
    // Coinciding points have no direction, and normalising a zero vector would give NaN.
    return {a, glm::length(d) > 0 ? glm::normalize(d) : transform().forward()};
}

void Camera::AddImagePass(std::shared_ptr<Material> material, int order) {
    if (!material) return;
    // Adding a material again leaves its old order; to change it, remove the pass first.
    for (const Pass& p : passes)
        if (p.material == material) return;
    // Finds the place after the passes of equal order: with orders 0, 0 and 5, a new 0 goes in
    // third.
    auto at = std::upper_bound(passes.begin(), passes.end(), order, [](int o, const Pass& p) { return o < p.order; });
    passes.insert(at, Pass{std::move(material), order});
}

bool Camera::RemoveImagePass(const Material* material) {
    return std::erase_if(passes, [&](const Pass& p) { return p.material.get() == material; }) > 0;
}

std::vector<std::shared_ptr<Material>> Camera::ImagePasses() const {
    std::vector<std::shared_ptr<Material>> out;
    for (const Pass& p : passes) out.push_back(p.material);
    return out;
}

void Camera::OnEnable() { Services::Of(engine()).renderables.Add(this); }
void Camera::OnDisable() { Services::Of(engine()).renderables.Remove(this); }

}  // namespace velvane
