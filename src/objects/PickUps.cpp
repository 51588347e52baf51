/*
 * Makes collected objects vanish by switching off renderers or moving a particle object away,
 * leaving the component's own object active; a reference that yields null is skipped, so the
 * remaining parts still react.
 */
#include "objects/PickUps.h"

namespace velvane {

namespace {

void Collect(const Ref<MeshRenderer>& rend, const Ref<ParticleBurst>& part) {
    if (MeshRenderer* r = rend.Get()) r->SetEnabled(false);
    if (ParticleBurst* p = part.Get()) p->Emit(kPickupBurst);
}

}  // namespace

void PickUpActivator::Trigger() { Collect(rend, part); }

void RandomPickUpActivator::Trigger() {
    Collect(rend1, part1);
    Collect(rend2, part2);
    Collect(rend3, part3);
}

void Daoju::Trigger() {
    if (MeshRenderer* r = rend.Get()) r->SetEnabled(false);
    if (SceneObject* p = partenabled.Get()) p->transform.SetPosition({10000.0f, 0.0f, 0.0f});
}

}  // namespace velvane
