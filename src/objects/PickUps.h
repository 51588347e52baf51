#pragma once
// Pickups that hide themselves when the ball collects them: `PickUpActivator` (gems, crowns,
// boxes, pads), `RandomPickUpActivator` (three looks at once) and `Daoju` (the invisibility item).
#include "platform/Component.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleBurst.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace velvane {

class PickUpActivator : public Component {
public:
    Ref<MeshRenderer> rend;
    Ref<ParticleBurst> part;
};

class RandomPickUpActivator : public Component {
public:
    Ref<MeshRenderer> rend1, rend2, rend3;
    Ref<ParticleBurst> part1, part2, part3;
};

class Daoju : public Component {
public:
    Ref<MeshRenderer> rend;
    Ref<SceneObject> partenabled;  // particle object, moved far away once collected
};

}  // namespace velvane
