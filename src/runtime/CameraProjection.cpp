#include "runtime/CameraProjection.h"

#include <cmath>

#include "platform/MathUtil.h"
#include "platform/Time.h"

namespace velvane {

glm::mat4 MatrixLerp(const glm::mat4& from, const glm::mat4& to, float t) {
    t = Clamp01(t);
    glm::mat4 out;
    for (int c = 0; c < 4; ++c) out[c] = from[c] + (to[c] - from[c]) * t;
    return out;
}

void CameraProjection::Update() {
    if (_changing) {
        ChangeProjection = false;
    } else if (ChangeProjection) {
        // The request is taken as the blend starts: left set, a blend that ends within this
        // frame would see it again next frame and switch straight back.
        ChangeProjection = false;
        _currentT = 0;
        _changing = true;
    }
}

void CameraProjection::LateUpdate() {
    Camera* cam = camera.Get();
    if (!_changing || !cam) return;
    // Both ends are the modes' own projections. The matrix set last frame is a mix and must
    // not be read as the start, or the blend would compound frame by frame.
    const bool wasOrthographic = cam->orthographic;
    cam->ResetProjectionMatrix();
    const glm::mat4 from = cam->projectionMatrix();
    cam->orthographic = !wasOrthographic;
    const glm::mat4 to = cam->projectionMatrix();
    cam->orthographic = wasOrthographic;

    _currentT += Time::DeltaTime() / ProjectionChangeTime;
    if (_currentT >= 1) {
        _changing = false;
        cam->orthographic = !wasOrthographic;
        cam->ResetProjectionMatrix();
        return;
    }
    cam->SetProjectionMatrix(MatrixLerp(from, to, wasOrthographic ? _currentT * _currentT : std::sqrt(_currentT)));
}

}  // namespace velvane
