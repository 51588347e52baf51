/*
 * Converts between Euler angles and quaternions, and works out world values by climbing the parent
 * chain on every call. Only the local values are stored, so a change to an ancestor shows at once
 * in all below it, and the cost of a read grows with depth. The world setters solve for the local
 * value against the parent as it stands at that moment; moving the parent later carries the child
 * along.
 */
#include "platform/Transform.h"

#include <cmath>

#include "platform/SceneObject.h"

namespace velvane {
namespace {

// fmod keeps the sign, hence the added turn: -90 becomes 270, and 450 becomes 90.
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0.0f;  // keep -0.00001 from reading as 359.99999
    return r;
}

}  // namespace

glm::quat EulerToQuat(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;  // applied to a vector: z first, then x, then y
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    // R = Ry * Rx * Rz; glm matrices are column-major, m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // The names give row, then column, counted from 0, so m12 is stored at m[2][1].
    const float m12 = m[2][1], m02 = m[2][0], m22 = m[2][2], m10 = m[0][1], m11 = m[1][1];
    // -m12 is the sine of x. Rounding can push it just past 1, where asin would return NaN.
    const float sx = glm::clamp(-m12, -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m02, m22);
        z = std::atan2(m10, m11);
    } else {  // gimbal lock: z folds into y
        // With z at 0 the first column is (cos y, 0, -sin y). At x = 90 only y - z matters, so
        // (90, 30, 10) reads back as (90, 20, 0): other angles, the same rotation.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Transform* Transform::parent() const {
    SceneObject* p = owner->parent();
    return p ? &p->transform : nullptr;
}

glm::mat4 Transform::localMatrix() const {
    // Scaling the rotation's columns equals rotation × scale, so a point is scaled first, then
    // rotated, then moved.
    glm::mat4 m = glm::mat4_cast(localRotation);
    m[0] *= localScale.x;
    m[1] *= localScale.y;
    m[2] *= localScale.z;
    m[3] = glm::vec4(localPosition, 1.0f);
    return m;
}

glm::mat4 Transform::localToWorldMatrix() const {
    const Transform* p = parent();
    return p ? p->localToWorldMatrix() * localMatrix() : localMatrix();
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* p = parent();
    // Goes through the inverse of the parent's whole matrix, which exists only while no ancestor
    // has a zero scale.
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* p = parent();
    // World is parent × local, so the parent's inverse must be multiplied on the left.
    localRotation = p ? glm::inverse(p->rotation()) * world : world;
}

glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale : localScale;
}

void Transform::SetLossyScale(const glm::vec3& world) {
    const Transform* p = parent();
    const glm::vec3 ps = p ? p->lossyScale() : glm::vec3(1.0f);
    // Under a parent scale of 2, a world scale of 3 stores 1.5. Where the parent's scale is 0 no
    // local value can reach the wanted one, and 0 avoids the division.
    localScale = {ps.x != 0 ? world.x / ps.x : 0, ps.y != 0 ? world.y / ps.y : 0, ps.z != 0 ? world.z / ps.z : 0};
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    // The fourth component of 1 lets the matrix's translation apply.
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

}  // namespace velvane
