#include "look/ScreenMaterial.h"

namespace velvane {

void ScreenMaterial::OnEnable() {
    Camera* cam = GetComponent<Camera>();
    if (!cam || !screenMat) return;  // nothing to draw through, or nothing to draw into
    camera = cam;
    added = screenMat;
    cam->AddImagePass(added, passOrder);
}

void ScreenMaterial::OnDisable() {
    if (Camera* cam = camera.Get(); cam && added) cam->RemoveImagePass(added.get());
    added.reset();
    camera = nullptr;
}

}  // namespace velvane
