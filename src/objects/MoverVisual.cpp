/*
 * Switches a marker from its idle to its activated look and recolours both, skipping whichever
 * parts are not set.
 */
#include "objects/MoverVisual.h"

#include "platform/MeshRenderer.h"

namespace velvane {

void MoverVisual::Active() {
    if (AudioSource* s = sound.Get()) s->Play();
    if (SceneObject* idle = part1.Get()) idle->SetActive(false);
    if (SceneObject* on = part2.Get()) on->SetActive(true);
}

// Both looks are covered, so the colour holds when Active swaps them.
void MoverVisual::SetMaterial(const std::shared_ptr<Material>& mat) {
    for (const Ref<SceneObject>* part : {&part1, &part2}) {
        if (!*part) continue;
        for (MeshRenderer* r : (*part)->GetComponentsInChildren<MeshRenderer>(true)) r->sharedMaterial = mat;
    }
}

}  // namespace velvane
