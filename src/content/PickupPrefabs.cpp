// Pickups and pads: gems, the crown, the boxes, the super-jump and fly pads, the jump trigger,
// the invisibility item and the tilt piece. Collected ones hide their renderer and burst.
#include <cmath>
#include <string>

#include "content/BuiltinPrefabs.h"
#include "content/PadParts.h"
#include "content/PrefabParts.h"
#include "content/SceneAnimations.h"
#include "objects/JumpPad.h"
#include "objects/PickUps.h"
#include "objects/ProgressAnimation.h"
#include "platform/ParticleBurst.h"

namespace velvane {
namespace {

using P = Parts::Piece;

// Adds a burst of 20 particles under the parent, in the look of the collected thing. The position
// is in the parent's space. The material must exist, as its colour is read at once, and that
// colour is taken here a single time.
ParticleBurst& Burst(PrefabKit& kit, SceneObject& parent, const glm::vec3& at, std::string_view material) {
    SceneObject& node = Parts::Node(kit, &parent, "burst", at);
    auto& burst = node.AddComponent<ParticleBurst>();
    burst.burstCount = 20;
    burst.material = kit.materials.Get(material);
    burst.color = burst.material->GetColor("_Color");
    return burst;
}

// A floating item: one shape that hides and bursts when collected.
SceneObject& Item(PrefabKit& kit, const char* name, const P& shape, bool base = true) {
    SceneObject& root = Parts::CatalogueRoot(kit, name, base);
    SceneObject& body = Parts::Shape(kit, &root, "body", Parts::PieceMesh(shape), shape.material, shape.pos, shape.euler);
    auto& pickup = root.AddComponent<PickUpActivator>();
    pickup.rend = body.GetComponent<MeshRenderer>();
    pickup.part = &Burst(kit, root, shape.pos, shape.material);
    // Turns and bobs along the track: the same pose at the same distance, whatever the frame rate.
    auto& animation = root.AddComponent<Animation>();
    animation.animationName = std::string(name);
    animation.loop = true;
    // Comes last, since it is handed the animation already named and set to loop.
    SceneAnimations::Drive(root, animation, name);
    return root;
}

// Put together by hand because it has several shapes, where Item takes one. No Animation is added
// here.
SceneObject& Crown(PrefabKit& kit) {
    SceneObject& root = Parts::CatalogueRoot(kit, "crown", true);
    SceneObject& body = Parts::Shape(kit, &root, "body", Mesh::Cylinder(0.24f, 0.14f, 20), "crown", {0, 0.45f, 0});
    // Five cones, 72 degrees apart on a circle of radius 0.2, as children of the band so they move
    // with it. The first is at x 0, z 0.2, the second near x 0.19, z 0.06. Each is 0.16 high
    // around 0.15, so it starts at 0.07, the top of the 0.14 high band.
    for (int i = 0; i < 5; ++i) {
        const float a = glm::radians(72.0f * float(i));
        Parts::Shape(kit, &body, "point" + std::to_string(i), Mesh::Cone(0.06f, 0.16f, 8), "crown",
                     {0.2f * std::sin(a), 0.15f, 0.2f * std::cos(a)});
    }
    auto& pickup = root.AddComponent<PickUpActivator>();
    pickup.rend = body.GetComponent<MeshRenderer>();
    pickup.part = &Burst(kit, root, {0, 0.45f, 0}, "crown");
    return root;
}

// A box with three gems in it: collected, the box and each of the gems burst.
SceneObject& GemBox(PrefabKit& kit) {
    SceneObject& root = Item(kit, "box.gems", {P::kSlab, {0.45f, 0.3f, 0.45f}, {0, 0.2f, 0}, {0, 15, 0}, "box"});
    // Relies on Item having set the renderer; the body is reached through it because Item returns
    // only the root.
    SceneObject& body = root.GetComponent<PickUpActivator>()->rend->gameObject();  // the gems ride on it
    auto& gems = root.AddComponent<RandomPickUpActivator>();
    // The two arrays let the loop fill the numbered fields by index. Keep them in the same order,
    // so that each gem is paired with its own burst.
    Ref<MeshRenderer>* renderers[] = {&gems.rend1, &gems.rend2, &gems.rend3};
    Ref<ParticleBurst>* bursts[] = {&gems.part1, &gems.part2, &gems.part3};
    const char* looks[] = {"gem", "crystal", "crown"};
    for (int i = 0; i < 3; ++i) {
        // In the body's space: x runs -0.12, 0, 0.12, and the middle gem sits 0.04 higher than its
        // neighbours.
        const glm::vec3 at{-0.12f + 0.12f * float(i), 0.22f + 0.04f * float(i % 2), 0};
        SceneObject& gem = Parts::Shape(kit, &body, "gem" + std::to_string(i), Mesh::Sphere(0.09f, 4, 2), looks[i], at);
        *renderers[i] = gem.GetComponent<MeshRenderer>();
        *bursts[i] = &Burst(kit, root, body.transform.localPosition + at, looks[i]);
    }
    return root;
}

SceneObject& JumpTrigger(PrefabKit& kit) {
    SceneObject& root = Parts::CatalogueRoot(kit, "trigger.jump", true);
    auto& spring = root.AddComponent<JumpPad>();
    const Mesh plate = Parts::Translated(Mesh::BevelledSlab({0.6f, 0.05f, 0.6f}, 0.02f), {0, 0.06f, 0});
    // A copy, as the bare plate is still needed for the resting look.
    Mesh stretched = plate;
    // A post reaching from 0 down to -0.3. Its length equals the peak of the jump curve below, so
    // change the two together.
    stretched.Append(Parts::Translated(Mesh::Cylinder(0.1f, 0.3f, 12), {0, -0.15f, 0}));
    Parts::SpringLooks(kit, root, spring, plate, std::move(stretched), "trigger");
    // Rises to 0.3 at time 0.12 and is back at 0 by 0.5. The starting slope of 2.5 is 0.3 / 0.12,
    // a straight line to the peak.
    spring.jumpAnimation = AnimationCurve({{0, 0, 0, 2.5f}, {0.12f, 0.3f, 0, 0}, {0.5f, 0, -0.9f, 0}});
    return root;
}

SceneObject& Invisibility(PrefabKit& kit) {
    SceneObject& root = Parts::CatalogueRoot(kit, "pickup.invisible", true);
    SceneObject& body = Parts::Shape(kit, &root, "body", Mesh::Sphere(0.2f, 16, 8), "invisible", {0, 0.5f, 0});
    auto& item = root.AddComponent<Daoju>();
    item.rend = body.GetComponent<MeshRenderer>();
    SceneObject& sparkle = Parts::Node(kit, &root, "sparkle", {0, 0.5f, 0});
    auto& burst = sparkle.AddComponent<ParticleBurst>();
    burst.material = kit.materials.Get("invisible");
    burst.playOnEnable = true;
    // The item is given the node, not the burst on it: with playOnEnable set, enabling the node is
    // what plays the sparkle.
    item.partenabled = &sparkle;
    return root;
}

// Only a look: three flat three-sided cones in a row, 0.25 apart, turned to point along z. No
// component is added here.
SceneObject& Tilt(PrefabKit& kit) {
    SceneObject& root = Parts::CatalogueRoot(kit, "tilt", true);
    for (int i = 0; i < 3; ++i)
        Parts::Shape(kit, &root, "chevron" + std::to_string(i), Mesh::Cone(0.22f, 0.3f, 3), "tilt", {0, 0.08f, -0.25f + 0.25f * float(i)},
                     {90, 0, 0});
    return root;
}

}  // namespace

void RegisterPickupPrefabs(PrefabRegistry& r) {
    r.Register("gem", [](PrefabKit& kit) -> SceneObject& { return Item(kit, "gem", {P::kGem, {0.22f, 0, 0}, {0, 0.5f, 0}, {}, "gem"}); });
    r.Register("gem.air", [](PrefabKit& kit) -> SceneObject& {
        // No base plate, and at y 1.8 instead of 0.5; otherwise it is the same gem.
        return Item(kit, "gem.air", {P::kGem, {0.22f, 0, 0}, {0, 1.8f, 0}, {}, "gem"}, false);
    });
    r.Register("crown", Crown);
    r.Register("box", [](PrefabKit& kit) -> SceneObject& { return Item(kit, "box", {P::kSlab, {0.45f, 0.45f, 0.45f}, {0, 0.28f, 0}, {0, 15, 0}, "box"}); });
    r.Register("box.gems", GemBox);
    // The pads go through Item too, so they hide and burst like a gem when they are used.
    r.Register("pad.super", [](PrefabKit& kit) -> SceneObject& {
        return Item(kit, "pad.super", {P::kCylinder, {0.35f, 0.05f, 0}, {0, 0.12f, 0}, {}, "padSuper"});
    });
    r.Register("pad.fly", [](PrefabKit& kit) -> SceneObject& {
        return Item(kit, "pad.fly", {P::kPyramid, {0.35f, 0.12f, 0}, {0, 0.12f, 0}, {0, 45, 0}, "padFly"});
    });
    r.Register("trigger.jump", JumpTrigger);
    r.Register("pickup.invisible", Invisibility);
    r.Register("tilt", Tilt);
}

}  // namespace velvane
