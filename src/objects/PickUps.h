#pragma once
// Pickups that hide themselves when the ball collects them: `PickUpActivator` (gems, crowns,
// boxes, pads), `RandomPickUpActivator` (three looks at once) and `Daoju` (the invisibility item).
// The ball's collision handling calls Trigger() when it collects the object.
#include "platform/Component.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleBurst.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace velvane {

/// Particles a collected pickup bursts into, per particle system.
inline constexpr int kPickupBurst = 20;

class PickUpActivator : public Component {
public:
    Ref<MeshRenderer> rend;
    Ref<ParticleBurst> part;

    /// Hides `rend` and bursts `part`.
    void Trigger();
};

class RandomPickUpActivator : public Component {
public:
    Ref<MeshRenderer> rend1, rend2, rend3;
    Ref<ParticleBurst> part1, part2, part3;

    /// Hides the three renderers and bursts the three particle systems.
    void Trigger();
};

class Daoju : public Component {
public:
    Ref<MeshRenderer> rend;
    Ref<SceneObject> partenabled;  // particle object, moved far away once collected

    /// Hides `rend` and moves `partenabled` out of sight, to the world position (10000, 0, 0).
    void Trigger();
};

}  // namespace velvane
