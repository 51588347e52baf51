#include "objects/MoverVisual.h"

#include "platform/MeshRenderer.h"

namespace velvane {

void MoverVisual::SetMaterial(const std::shared_ptr<Material>& mat) {
    for (const Ref<SceneObject>* part : {&part1, &part2}) {
        if (!*part) continue;
        for (MeshRenderer* r : (*part)->GetComponentsInChildren<MeshRenderer>(true)) r->sharedMaterial = mat;
    }
}

}  // namespace velvane
