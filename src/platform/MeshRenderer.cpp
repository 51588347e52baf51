/*
 * Keeps a renderer on the shared material until material() first swaps in a private copy, and
 * lists it in the engine's renderables from OnEnable to OnDisable.
 */
#include "platform/MeshRenderer.h"

#include "platform/Engine.h"
#include "platform/Material.h"
#include "platform/Services.h"

namespace velvane {

// The null test matters: an expired ownMaterial locks to null and would equal an empty
// sharedMaterial.
bool MeshRenderer::hasOwnMaterial() const { return sharedMaterial && ownMaterial.lock() == sharedMaterial; }

Material& MeshRenderer::material() {
    if (!hasOwnMaterial()) {
        auto copy = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
        copy->name += " (Instance)";
        ownMaterial = copy;
        sharedMaterial = std::move(copy);
    }
    return *sharedMaterial;
}

Bounds MeshRenderer::worldBounds() const {
    const glm::vec3 p = transform().position();
    // Without geometry the box shrinks to the object's position.
    if (!mesh || mesh->positions.empty()) return {p, p};
    return PlaceBounds(mesh->bounds(), transform().localToWorldMatrix());
}

void MeshRenderer::OnEnable() { Services::Of(engine()).renderables.Add(this); }
void MeshRenderer::OnDisable() { Services::Of(engine()).renderables.Remove(this); }

}  // namespace velvane
