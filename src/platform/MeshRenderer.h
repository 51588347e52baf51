#pragma once
// Draws a mesh with a material at its object's transform.
//
// `sharedMaterial` may be shared by many renderers: changing it re-skins all of them (themes do
// this). `material()` gives this renderer its own copy on first use and uses it from then on, so
// changes through it touch this renderer only. Assigning another sharedMaterial drops the copy;
// a copied renderer (Instantiate) starts without a copy of its own.
#include <memory>

#include "platform/Component.h"
#include "platform/Mesh.h"

namespace velvane {

class Material;

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& o) : Component(o), mesh(o.mesh), sharedMaterial(o.sharedMaterial) {}

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> sharedMaterial;

    /// This renderer's own material, copied from sharedMaterial on first use (a default
    /// material when there is none).
    Material& material();
    /// True while sharedMaterial is the copy that material() made.
    bool hasOwnMaterial() const;
    /// The mesh's bounds placed in the world (the box around the moved corners).
    Bounds worldBounds() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::weak_ptr<Material> ownMaterial;
};

}  // namespace velvane
