#pragma once
// Position, rotation and scale of a scene object relative to its parent. World values are
// derived through the parent chain on request. Euler angles are degrees applied about z first,
// then x, then y (x across the track, y up, z along it).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace velvane {

class SceneObject;

/// Rotation from Euler angles in degrees (z, then x, then y).
glm::quat EulerToQuat(const glm::vec3& degrees);
/// Euler angles in degrees (each in [0, 360)) of a rotation, the inverse of EulerToQuat.
glm::vec3 QuatToEuler(const glm::quat& q);

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner(&owner) {}

    SceneObject& gameObject() const { return *owner; }
    Transform* parent() const;

    // Local values (relative to the parent).
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    glm::vec3 localEulerAngles() const { return QuatToEuler(localRotation); }
    void SetLocalEulerAngles(const glm::vec3& degrees) { localRotation = EulerToQuat(degrees); }

    // World values.
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
    /// The world scale, ignoring any skew a rotated parent may add.
    glm::vec3 lossyScale() const;
    void SetLossyScale(const glm::vec3& world);

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    /// Moves by `delta` in world space.
    void Translate(const glm::vec3& delta) { SetPosition(position() + delta); }
    /// Rotates by Euler degrees about the object's own axes.
    void Rotate(const glm::vec3& degrees) { localRotation = localRotation * EulerToQuat(degrees); }

private:
    SceneObject* owner;
};

}  // namespace velvane
