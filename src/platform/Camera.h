#pragma once
// A camera component: looks along its object's forward axis (+z) with y up. Perspective by
// field of view, or orthographic by half height; an explicit projection matrix overrides both
// until ResetProjectionMatrix (used to blend between the two). Matrices follow OpenGL: camera
// space looks down -z, clip depth runs -1..1. Screen points are pixels from the bottom-left
// corner of the screen, with z the distance in world units in front of the camera.
//
// After the camera has rendered, its image passes (full-screen materials) are applied in order.
#include <memory>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Color.h"
#include "platform/Component.h"

namespace velvane {

class Material;

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0, 0, 1};  // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    /// Clear to backgroundColor before drawing (false: keep what earlier cameras drew, clear depth only).
    bool clearToBackground = true;
    /// Cameras draw from the lowest depth up.
    float depth = 0.0f;

    /// Width ÷ height: the screen's unless set.
    float aspect() const;
    void SetAspect(float a) { aspectOverride = a; }
    void ResetAspect() { aspectOverride.reset(); }
    int pixelWidth() const;
    int pixelHeight() const;

    glm::mat4 projectionMatrix() const;
    void SetProjectionMatrix(const glm::mat4& m) { projectionOverride = m; }
    /// Back to the matrix of the current mode (perspective or orthographic).
    void ResetProjectionMatrix() { projectionOverride.reset(); }
    bool hasProjectionOverride() const { return projectionOverride.has_value(); }
    glm::mat4 worldToCameraMatrix() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    /// The world point under screen point (x, y) at distance z in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    /// The ray from the near plane through screen point (x, y).
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    /// Adds a full-screen pass (once per material); passes run by `order`, then by when they were added.
    void AddImagePass(std::shared_ptr<Material> material, int order = 0);
    /// Returns false when the material was not a pass of this camera.
    bool RemoveImagePass(const Material* material);
    std::vector<std::shared_ptr<Material>> ImagePasses() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pass {
        std::shared_ptr<Material> material;
        int order;
    };
    std::optional<glm::mat4> projectionOverride;
    std::optional<float> aspectOverride;
    std::vector<Pass> passes;
};

}  // namespace velvane
