// The special objects that configure themselves from their argument text (turret, buttons, laser
// block, gates), the mover marker and the end pieces.
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/BuiltinPrefabs.h"
#include "content/PrefabParts.h"
#include "objects/ButtonPlate.h"
#include "objects/DoorGate.h"
#include "objects/DynamicMove.h"
#include "objects/LaserBlock.h"
#include "objects/MoverVisual.h"
#include "objects/TvGate.h"
#include "objects/Turret.h"

namespace velvane {
namespace {

using P = Parts::Piece;

// An arrow lying on the tile, pointing along local +z.
Mesh ArrowMesh() {
    Mesh m = Parts::Moved(Mesh::Cone(0.2f, 0.3f, 3), glm::mat4_cast(EulerToQuat({90, 0, 0})));
    m.Append(Mesh::Box({0.12f, 0.04f, 0.3f}));
    m = Parts::Translated(std::move(m), {0, 0.05f, 0});
    return m;
}

SceneObject& Marker(PrefabKit& kit, bool catalogue) {
    SceneObject& root = catalogue ? Parts::CatalogueRoot(kit, "marker.arrow", false) : Parts::Node(kit, nullptr, "marker");
    auto& visual = root.AddComponent<MoverVisual>();
    visual.part1 = &Parts::Shape(kit, &root, "idle", ArrowMesh(), "marker");
    SceneObject& active = Parts::Shape(kit, &root, "active", ArrowMesh(), "markerActive");
    active.SetActive(false);
    visual.part2 = &active;
    return root;
}

// A beam of length 1 along local +z from the object's origin; stretched by its z scale.
SceneObject& Beam(PrefabKit& kit, SceneObject& parent, std::string name, const glm::vec3& at, float yaw) {
    SceneObject& beam = Parts::Node(kit, &parent, std::move(name), at, {0, yaw, 0});
    Parts::Shape(kit, &beam, "ray", Parts::Translated(Mesh::Box({0.06f, 0.06f, 1.0f}), {0, 0, 0.5f}), "beam");
    beam.SetActive(false);
    return beam;
}

SceneObject& TurretTemplate(PrefabKit& kit) {
    SceneObject& root = Parts::Node(kit, nullptr, "turret");
    auto& turret = root.AddComponent<Turret>();
    Parts::Shape(kit, &root, "socket", Parts::Translated(Mesh::Cylinder(0.38f, 0.1f, 20), {0, 0.05f, 0}), "turret");
    Parts::AddPieces(kit, root, {Parts::HazardRim(1.0f)});
    // The head pops up along its pivot's z, which points up; until then it waits sunk into the tile.
    SceneObject& pivot = Parts::Node(kit, &root, "headPivot", {}, {-90, 0, 0});
    SceneObject& head = Parts::Node(kit, &pivot, "head", {0, 0, -0.6f}, {90, 0, 0});
    Parts::AddPieces(kit, head,
                     {{P::kSlab, {0.5f, 0.4f, 0.5f}, {0, 0.35f, 0}, {}, "turret"},
                      {P::kCylinder, {0.07f, 0.35f, 0}, {-0.35f, 0.4f, 0}, {0, 0, 90}, "laser"},
                      {P::kSphere, {0.06f, 0, 0}, {-0.53f, 0.4f, 0}, {}, "laserEmitter"}});
    turret.turretHead = &head;
    turret.laser = &Beam(kit, root, "laser", {-0.55f, 0.4f, 0}, -90);  // fires to -x unless mirrored
    auto& move = root.AddComponent<DynamicMove>();
    move.turret = &turret;
    move.type = 1;
    return root;
}

SceneObject& LaserBlockTemplate(PrefabKit& kit) {
    SceneObject& root = Parts::Node(kit, nullptr, "laserBlock");
    auto& block = root.AddComponent<LaserBlock>();
    Parts::Shape(kit, &root, "body", Parts::Translated(Mesh::BevelledSlab({0.7f, 0.8f, 0.7f}, 0.06f), {0, 0.4f, 0}), "laser");
    Parts::AddPieces(kit, root, {Parts::HazardRim(1.0f)});
    struct Side {
        Ref<SceneObject>* ordinary;
        Ref<SceneObject>* alternative;
        Ref<SceneObject>* beam;
        glm::vec3 at;
        float yaw;
        const char* name;
    };
    // Front faces the arriving ball (-z): partners in lower rows.
    const Side sides[] = {{&block.laserA, &block.laserD, &block.laserLeft, {-0.36f, 0.45f, 0}, -90, "Left"},
                          {&block.laserB, &block.laserE, &block.laserRight, {0.36f, 0.45f, 0}, 90, "Right"},
                          {&block.laserC, &block.laserF, &block.laserFront, {0, 0.45f, -0.36f}, 180, "Front"}};
    for (const Side& s : sides) {
        *s.ordinary = &Parts::Shape(kit, &root, std::string("emitter") + s.name, Mesh::Sphere(0.09f, 12, 6), "laserEmitter", s.at);
        SceneObject& alt = Parts::Shape(kit, &root, std::string("emitterAlt") + s.name, Mesh::Box({0.15f, 0.15f, 0.15f}),
                                        "laserEmitterAlt", s.at);
        alt.SetActive(false);
        *s.alternative = &alt;
        *s.beam = &Beam(kit, root, std::string("beam") + s.name, s.at, s.yaw);
    }
    auto& move = root.AddComponent<DynamicMove>();
    move.laser = &block;
    move.type = 0;
    return root;
}

SceneObject& DoorGateTemplate(PrefabKit& kit) {
    SceneObject& root = Parts::Node(kit, nullptr, "doorGate");
    auto& gate = root.AddComponent<DoorGate>();
    Parts::AddPieces(kit, root,
                     {{P::kSlab, {0.5f, 1.4f, 0.5f}, {-1, 0.7f, 0}, {}, "gate"},
                      {P::kSlab, {0.5f, 1.4f, 0.5f}, {1, 0.7f, 0}, {}, "gate"},
                      {P::kBox, {2.5f, 0.15f, 0.4f}, {0, 1.45f, 0}, {}, "gate"},
                      Parts::HazardRim(1.0f, 1.0f, {-1, 0, 0}),
                      Parts::HazardRim(1.0f, 1.0f, {1, 0, 0})});
    SceneObject& laser = Parts::Node(kit, &root, "laser");
    for (float y : {0.3f, 0.6f, 0.9f})
        Parts::Shape(kit, &laser, "ray", Mesh::Box({1.5f, 0.05f, 0.05f}), "beam", {0, y, 0});
    gate.LaserIndicator = &laser;
    return root;
}

SceneObject& TvGateTemplate(PrefabKit& kit) {
    SceneObject& root = Parts::Node(kit, nullptr, "tvGate");
    auto& gate = root.AddComponent<TvGate>();
    SceneObject& tv = Parts::Node(kit, &root, "tv", {0, 2.2f, 0});
    Parts::AddPieces(kit, tv,
                     {{P::kSlab, {0.9f, 0.7f, 0.4f}, {0, 0, 0}, {}, "tv"},
                      {P::kBox, {0.75f, 0.55f, 0.02f}, {0, 0, -0.21f}, {}, "tvScreen"},
                      {P::kCylinder, {0.02f, 1.0f, 0}, {0, 0.85f, 0}, {}, "tv"},
                      {P::kBox, {0.92f, 0.04f, 0.42f}, {0, -0.37f, 0}, {}, "hazardGlow"}});
    gate.TvModel = &tv;
    return root;
}

SceneObject& ButtonTemplate(PrefabKit& kit, bool tv) {
    SceneObject& root = Parts::Node(kit, nullptr, tv ? "tvButton" : "floorButton");
    auto& button = root.AddComponent<ButtonPlate>();
    auto look = [&](const char* name, const char* material, float height) -> SceneObject& {
        Mesh m = tv ? Mesh::BevelledSlab({0.5f, height, 0.5f}, 0.03f) : Mesh::Cylinder(0.28f, height, 20);
        return Parts::Shape(kit, &root, name, Parts::Translated(std::move(m), {0, height * 0.5f, 0}), material);
    };
    button.triggerA = &look("lookA", "button", 0.12f);
    SceneObject& b = look("lookB", "buttonAlt", 0.12f);
    b.SetActive(false);
    button.triggerB = &b;
    SceneObject& pa = look("pressedA", "buttonPressed", 0.03f);
    pa.SetActive(false);
    button.triggeredA = &pa;
    SceneObject& pb = look("pressedB", "buttonPressed", 0.03f);
    pb.SetActive(false);
    button.triggeredB = &pb;
    return root;
}

// End pieces stand at the level's end, centred on the track (x = 0). The ball lands on their
// platform and rolls on to where the run ends, some ten rows on, so the platform reaches well
// beyond that; what stands up stays beside the track or ahead of the ball's last place, so the
// camera that follows the ball never passes through it.
constexpr float kEndDeck = 13.0f;  // rows of platform after the last row of the level

// The platform carries the tiles' texture at their scale, its cells in line with the track's
// (the piece stands at a row's middle, the track's columns are centred on whole x), and the
// finish line lies flat on it. Returns the number of shapes added ("part0", "part1").
int AddEndDeck(PrefabKit& kit, SceneObject& root) {
    const P deck{P::kSlab, {5.0f, 0.3f, kEndDeck}, {0, -0.15f, kEndDeck * 0.5f}, {}, "groundAlt"};
    const glm::vec3 tile{1.0f, 0.3f, 1.0f}, tileCorner{-0.5f, -0.3f, -0.5f};
    Parts::Shape(kit, &root, "part0", Parts::TiledUvs(Parts::Translated(Parts::PieceMesh(deck), deck.pos), tile, tileCorner),
                 deck.material);
    const P line{P::kBox, {5.0f, 0.02f, 0.3f}, {0, 0.01f, 0.6f}, {}, "endGlow"};
    Parts::Shape(kit, &root, "part1", Parts::PieceMesh(line), line.material, line.pos);
    return 2;
}

/// A ring of `segments` bars in the xy plane around the origin.
Mesh Ring(float radius, float thickness, int segments) {
    Mesh m;
    const float bar = 2.0f * radius * std::tan(glm::pi<float>() / float(segments)) + thickness * 0.5f;
    for (int k = 0; k < segments; ++k) {
        const float a = glm::two_pi<float>() * float(k) / float(segments);
        glm::mat4 t = glm::rotate(glm::mat4(1.0f), a, glm::vec3(0, 0, 1));
        t = glm::translate(t, glm::vec3(radius, 0, 0));
        m.Append(Parts::Moved(Mesh::Box({thickness, bar, thickness}), t));
    }
    return m;
}

SceneObject& FinishLine(PrefabKit& kit) {
    SceneObject& root = Parts::Node(kit, nullptr, "finish");
    std::vector<P> pieces;
    for (float x : {-3.1f, 3.1f}) {
        pieces.push_back({P::kCylinder, {0.12f, 2.8f, 0}, {x, 1.4f, 0.6f}, {}, "end"});
        pieces.push_back({P::kSphere, {0.16f, 0, 0}, {x, 2.9f, 0.6f}, {}, "endGlow"});
    }
    int i = AddEndDeck(kit, root);
    for (const P& p : pieces) Parts::Shape(kit, &root, "part" + std::to_string(i++), Parts::PieceMesh(p), p.material, p.pos, p.euler);
    return root;
}

SceneObject& FinishGate(PrefabKit& kit) {
    SceneObject& root = Parts::Node(kit, nullptr, "finishGate");
    AddEndDeck(kit, root);
    // The gate stands at the platform's far end, ahead of where the run ends: the ball rolls
    // towards it and bursts before it.
    Parts::Shape(kit, &root, "gate", Ring(2.4f, 0.22f, 20), "endGlow", {0, 2.2f, kEndDeck - 0.8f});
    Parts::Shape(kit, &root, "gate rim", Ring(2.7f, 0.18f, 20), "end", {0, 2.2f, kEndDeck - 0.8f});
    return root;
}

SceneObject& PlainEnd(PrefabKit& kit) {
    SceneObject& root = Parts::Node(kit, nullptr, "plainEnd");
    Parts::AddPieces(kit, root, {{P::kSlab, {5.0f, 0.3f, 2.0f}, {0, -0.15f, 1.0f}, {}, "end"}});
    return root;
}

}  // namespace

void RegisterSpecialPrefabs(PrefabRegistry& r) {
    r.Register("marker.mover", [](PrefabKit& kit) -> SceneObject& { return Marker(kit, false); });
    r.Register("marker.arrow", [](PrefabKit& kit) -> SceneObject& { return Marker(kit, true); });
    r.Register("turret", TurretTemplate);
    r.Register("laser.block", LaserBlockTemplate);
    r.Register("gate.door", DoorGateTemplate);
    r.Register("gate.tv", TvGateTemplate);
    r.Register("button.floor", [](PrefabKit& kit) -> SceneObject& { return ButtonTemplate(kit, false); });
    r.Register("button.tv", [](PrefabKit& kit) -> SceneObject& { return ButtonTemplate(kit, true); });
    r.Register("end.finish", FinishLine);
    r.Register("end.gate", FinishGate);
    r.Register("end.plain", PlainEnd);
}

}  // namespace velvane
