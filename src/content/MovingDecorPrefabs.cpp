// Decoration that moves, without collision: pieces driven by the music (the speaker shaking
// with its loudness, the drum pulsing to its beats), by the ball's approach (the rising post,
// the cairn flying together), by time (the spire's waving rings, the windmill, the flag, the
// hovering orb, the beacon flashing through its state machine) or by where they stand (the
// sign facing the camera, the palm bending towards the track).
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/BuiltinPrefabs.h"
#include "content/PrefabParts.h"
#include "content/SceneAnimations.h"
#include "objects/AnimatorTrigger.h"
#include "objects/AsymetricShuffle.h"
#include "objects/DecorMotion.h"
#include "objects/LeanControl.h"
#include "objects/Leaning.h"
#include "objects/PortalAnimation.h"
#include "objects/SpeakerObj.h"
#include "ui/SyncButton.h"

namespace velvane {
namespace {

using P = Parts::Piece;

// A post of `height` standing on the root, and an empty node at `top` above the ground that
// carries what moves.
SceneObject& Post(PrefabKit& kit, SceneObject& root, float radius, float height, const char* material, const char* node,
                  const glm::vec3& top) {
    Parts::AddPieces(kit, root, {{P::kCylinder, {radius, height, 0}, {0, height * 0.5f, 0}, {}, material}});
    return Parts::Node(kit, &root, node, top);
}

// A speaker cabinet facing +z (the catalogue turns it towards the ball): the cone pumps and the
// dust cap jitters with the loudness, three lights on top take turns.
SceneObject& Speaker(PrefabKit& kit) {
    SceneObject& root = Parts::CatalogueRoot(kit, "decor.speaker", false);
    Parts::AddPieces(kit, root, {{P::kSlab, {0.9f, 1.3f, 0.5f}, {0, 0.65f, 0}, {}, "decorMetal"}});
    auto& speaker = root.AddComponent<SpeakerObj>();
    speaker.shakeAmplitude = 0.15f;
    // SpeakerObj places and sizes the cone along its node's axes: the mesh lies along z, the tip
    // towards the back.
    const Mesh cone = Parts::Moved(Mesh::Cone(0.5f, 0.12f, 24), glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), glm::vec3(1, 0, 0)));
    speaker.speaker = &Parts::Shape(kit, &root, "cone", cone, "decorDark", {0, 0.7f, 0.28f});
    speaker.head = &Parts::Shape(kit, &root, "head", Mesh::Sphere(0.12f, 16, 8), "decorMetal", {0, 0.7f, 0.4f});
    const char* lights[] = {"decorBright", "decorLightAlt", "crystal"};
    Ref<SceneObject>* slots[] = {&speaker.lightA, &speaker.lightB, &speaker.lightC};
    for (int i = 0; i < 3; ++i) {
        SceneObject& light = Parts::Shape(kit, &root, "light" + std::to_string(i), Mesh::Sphere(0.07f, 12, 6), lights[i],
                                          {-0.25f + 0.25f * float(i), 1.38f, 0});
        light.SetActive(i == 0);
        *slots[i] = &light;
    }
    return root;
}

// A drum on a stand whose skin swells on every beat of the music's bass.
SceneObject& Drum(PrefabKit& kit) {
    SceneObject& root = Parts::CatalogueRoot(kit, "decor.drum", false);
    SceneObject& drum = Post(kit, root, 0.05f, 0.5f, "decorMetal", "drum", {0, 0.75f, 0});
    Parts::AddPieces(kit, drum, {{P::kCylinder, {0.35f, 0.4f, 0}, {}, {}, "decorAccent"},
                                 {P::kCylinder, {0.3f, 0.42f, 0}, {}, {}, "decorBright"}});
    auto& pulse = drum.AddComponent<SyncButton>();
    pulse.beatScale = glm::vec3(1.25f);
    pulse.restScale = glm::vec3(1.0f);
    return root;
}

// A spire of nine rings of units, the widest at the bottom, waving up and down.
SceneObject& Spire(PrefabKit& kit) {
    SceneObject& root = Parts::CatalogueRoot(kit, "decor.spire", false);
    auto& portal = root.AddComponent<PortalAnimation>();
    portal.magntude = 0.06f;
    portal.speed = 3;
    portal.ringDistance = 0.22f;
    portal.ringOffset = 0.6f;
    portal.distanceLevel = 5;
    portal.animationSpeedCurve = AnimationCurve({{0, 0.2f, 0, 0}, {1, 1, 0, 0}});
    portal.distanceCurve = AnimationCurve({{0, 0, 0, 0}, {1, 0, 0, 0}});
    constexpr int kRings = 9, kUnits = 8;
    for (int i = 0; i < kRings; ++i) {
        TransformArray ring;
        const float radius = 0.08f + 0.05f * float(i);
        for (int j = 0; j < kUnits; ++j) {
            const float a = glm::two_pi<float>() * float(j) / float(kUnits);
            ring.Units.push_back(&Parts::Shape(kit, &root, "unit" + std::to_string(i) + "_" + std::to_string(j),
                                               Mesh::Box(glm::vec3(0.07f)), i % 2 ? "crystal" : "decorBright",
                                               {radius * std::sin(a), 0, radius * std::cos(a)}));
        }
        portal.Rings.push_back(std::move(ring));
    }
    return root;
}

// A post lying beside the track that swings upright as the ball comes near.
SceneObject& RisingPost(PrefabKit& kit) {
    SceneObject& root = Parts::CatalogueRoot(kit, "decor.risingPost", false);
    SceneObject& pivot = Parts::Node(kit, &root, "pivot");
    Parts::AddPieces(kit, pivot, {{P::kCylinder, {0.06f, 1.2f, 0}, {0, 0.6f, 0}, {}, "decorStone"},
                                  {P::kSphere, {0.12f, 0, 0}, {0, 1.25f, 0}, {}, "decorBright"}});
    pivot.AddComponent<Leaning>().angle = 85;
    return root;
}

// Stones that fly together into a cairn, the bottom one first.
SceneObject& Cairn(PrefabKit& kit) {
    SceneObject& root = Parts::CatalogueRoot(kit, "decor.cairn", false);
    auto& lean = root.AddComponent<LeanControl>();
    const float sizes[] = {0.3f, 0.24f, 0.18f, 0.12f};
    float y = 0;
    for (int i = 0; i < 4; ++i) {
        y += sizes[i] * 0.7f;
        lean.objs.push_back(&Parts::Shape(kit, &root, "stone" + std::to_string(i), Mesh::Sphere(sizes[i], 8, 4), "decorDark",
                                          {0, y, 0}, {0, 40.0f * float(i), 0}));
        y += sizes[i] * 0.5f;
    }
    lean.startPoint = {0, 3, 0};
    lean.randomRange = {1.5f, 1.0f, 1.5f};
    lean.objStartMotion = 0.6f;
    lean.objOffset = 0.15f;
    // Built some 37 rows ahead of the ball: the stones fly in during the fourth second after,
    // in sight but well before the ball comes.
    lean.timeStep = -2.5f;
    return root;
}

// A sign on a post that keeps its face towards the camera.
SceneObject& FacingSign(PrefabKit& kit) {
    SceneObject& root = Parts::CatalogueRoot(kit, "decor.facingSign", false);
    SceneObject& face = Post(kit, root, 0.03f, 0.9f, "decorMetal", "face", {0, 0.95f, 0});
    // LockView turns the node's back to its target, so the face is modelled on its -z side.
    Parts::AddPieces(kit, face, {{P::kBox, {0.5f, 0.32f, 0.03f}, {}, {}, "decorAccent"},
                                 {P::kBox, {0.36f, 0.06f, 0.01f}, {0, 0.05f, -0.02f}, {}, "decorBright"}});
    face.AddComponent<LockView>();  // no view set: it faces the play camera
    return root;
}

// A windmill whose sails turn in the plane facing the ball.
SceneObject& Windmill(PrefabKit& kit) {
    SceneObject& root = Parts::CatalogueRoot(kit, "decor.windmill", false);
    SceneObject& sails = Post(kit, root, 0.05f, 1.4f, "decorStone", "sails", {0, 1.4f, -0.08f});
    for (int i = 0; i < 4; ++i)
        Parts::Shape(kit, &sails, "sail" + std::to_string(i), Parts::Translated(Mesh::Box({0.1f, 0.55f, 0.02f}), {0, 0.3f, 0}),
                     "decor", {}, {0, 0, 90.0f * float(i)});
    auto& spin = sails.AddComponent<Rotate>();
    spin.rotationSpeed = 1.5f;
    spin.ui = true;  // about the node's z axis, the line towards the ball
    return root;
}

// A flag on a pole, swaying.
SceneObject& Flag(PrefabKit& kit) {
    SceneObject& root = Parts::CatalogueRoot(kit, "decor.flag", false);
    SceneObject& cloth = Post(kit, root, 0.025f, 1.3f, "decorMetal", "cloth", {0, 1.3f, 0});
    Parts::Shape(kit, &cloth, "banner", Parts::Translated(Mesh::Box({0.45f, 0.3f, 0.02f}), {0.23f, -0.16f, 0}), "decorAccent");
    cloth.AddComponent<RotationalWave>().degrees = 20;
    return root;
}

// An orb hovering over a small plinth, bobbing up and down.
SceneObject& HoveringOrb(PrefabKit& kit) {
    SceneObject& root = Parts::CatalogueRoot(kit, "decor.hoveringOrb", false);
    SceneObject& height = Post(kit, root, 0.18f, 0.2f, "decorStone", "height", {0, 0.75f, 0});
    SceneObject& bob = Parts::Shape(kit, &height, "orb", Mesh::Sphere(0.16f, 16, 8), "crystal");  // ShakeObject owns its local position
    auto& shake = bob.AddComponent<ShakeObject>();
    shake.Axis = ShakeObject::Dimension::Y;
    shake.speed = 2.5f;
    shake.magntude = 0.12f;
    return root;
}

// A palm bent to one side: mirrored on the right of the track, so it always leans inwards.
SceneObject& BentPalm(PrefabKit& kit) {
    SceneObject& root = Parts::CatalogueRoot(kit, "decor.bentPalm", false);
    glm::vec3 at{0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const float tilt = -12.0f * float(i + 1);  // each segment leans further towards +x
        const glm::vec3 step{0.1f * float(i + 1), 0.3f, 0};
        Parts::Shape(kit, &root, "trunk" + std::to_string(i), Mesh::Cylinder(0.06f - 0.008f * float(i), 0.34f, 10), "decorDark",
                     at + step * 0.5f, {0, 0, tilt});
        at += step;
    }
    for (int i = 0; i < 5; ++i)
        Parts::Shape(kit, &root, "leaf" + std::to_string(i), Parts::Translated(Mesh::Box({0.5f, 0.03f, 0.14f}), {0.25f, 0, 0}),
                     "decor", at, {0, 72.0f * float(i), -20});
    auto& shuffle = root.AddComponent<AsymetricShuffle>();
    shuffle.PosType = AsymetricShuffle::shuffleType::Align;
    shuffle.MidType = AsymetricShuffle::middleType::Random;
    return root;
}

// A beacon whose lamp flashes: its idle clip's event sets the state machine's "flash" trigger.
SceneObject& Beacon(PrefabKit& kit) {
    SceneObject& root = Parts::CatalogueRoot(kit, "decor.beacon", false);
    Parts::Draw(kit, Post(kit, root, 0.1f, 1.1f, "decorMetal", "lamp", {0, 1.2f, 0}), Mesh::Sphere(0.14f, 16, 8), "decorLightAlt");
    auto& animator = root.AddComponent<Animator>();
    animator.SetController(SceneAnimations::Controller("decor.beacon"));
    auto& trigger = root.AddComponent<AnimatorTrigger>();
    trigger.animator = &animator;
    trigger.events.push_back({AnimatorTrigger::Type::Trigger, "flash"});
    return root;
}

}  // namespace

void RegisterMovingDecorPrefabs(PrefabRegistry& r) {
    struct Entry {
        const char* name;
        SceneObject& (*build)(PrefabKit&);
        float clearance = 0.9f;  // more for what lies, leans or flies towards the track
    };
    const Entry entries[] = {
        {"decor.speaker", Speaker},       {"decor.drum", Drum},           {"decor.spire", Spire},
        {"decor.risingPost", RisingPost, 1.5f}, {"decor.cairn", Cairn, 2.0f}, {"decor.facingSign", FacingSign},
        {"decor.windmill", Windmill},     {"decor.flag", Flag},           {"decor.hoveringOrb", HoveringOrb},
        {"decor.bentPalm", BentPalm, 1.6f}, {"decor.beacon", Beacon},
    };
    // All of them stand up, so all of them stand beside the track.
    for (const Entry& e : entries)
        r.Register(e.name, [e](PrefabKit& kit) -> SceneObject& {
            SceneObject& root = e.build(kit);
            Parts::StandsBeside(kit, root, e.clearance);
            return root;
        });
}

}  // namespace velvane
