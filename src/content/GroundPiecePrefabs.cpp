// Special ground pieces, placed upright at their cell. Pieces whose tile moves keep that tile as
// a child (`anim`): objects of the cell stand on it and move with it.
#include <string>

#include "content/BuiltinPrefabs.h"
#include "content/PrefabParts.h"
#include "content/SceneAnimations.h"
#include "objects/ExtendTile.h"
#include "objects/JumpPad.h"
#include "objects/ProgressAnimation.h"
#include "objects/RandomDikuai.h"
#include "objects/Road.h"
#include "world/RandomLanes.h"

namespace velvane {
namespace {

// Builds the tile as a child instead of drawing it on the root, and returns it so that a caller
// can move it alone or hang further shapes on it.
SceneObject& InnerTile(PrefabKit& kit, SceneObject& root, std::string_view material = "ground") {
    return Parts::Shape(kit, &root, "tile", Parts::TileSlab(kSlabAllSides), material);
}

// Road is the template parameter here, so a component fits if its `anim` field accepts a
// SceneObject pointer. The up and down roads share this build and differ only in the component
// added.
template <typename Road>
SceneObject& RoadPiece(PrefabKit& kit) {
    SceneObject& root = Parts::Node(kit, nullptr, "road");
    root.AddComponent<Road>().anim = &InnerTile(kit, root);
    return root;
}

// A tile whose two textures flicker once the ball is near (the root of a template without a parent).
SceneObject& FlickerTile(PrefabKit& kit, SceneObject* parent, std::string name, const glm::vec3& at, float depth) {
    SceneObject& root = Parts::Node(kit, parent, std::move(name), at);
    auto& obj = root.AddComponent<ExtendTileObject>();
    obj.txO = &Parts::Shape(kit, &root, "txO", Parts::TileSlab(kSlabAllSides, depth), "groundAlt");
    SceneObject& txI = Parts::Shape(kit, &root, "txI", Parts::TileSlab(kSlabAllSides, depth), "groundEdge");
    // Both slabs have the same shape and place, so one has to start hidden; txO is the one seen at
    // first.
    txI.SetActive(false);
    obj.txI = &txI;
    return root;
}

SceneObject& ExtendPiece(PrefabKit& kit) { return FlickerTile(kit, nullptr, "extendPiece", {}, 0.2f); }

SceneObject& ExtendBase(PrefabKit& kit) {
    SceneObject& root = Parts::Node(kit, nullptr, "extendBase");
    auto& ext = root.AddComponent<ExtendTile>();
    // Columns -1, 0 and 1 become "base0", "base1" and "base2". These tiles are children of the
    // root and use depth 0.3, against 0.2 for the extra piece.
    for (int c = -1; c <= 1; ++c)
        ext.initialTiles.push_back(&FlickerTile(kit, &root, "base" + std::to_string(c + 1), {float(c), 0, 0}, 0.3f));
    // Built without a parent, so the reference stays a template of its own and is not a fourth
    // child of this root.
    ext.reference = &ExtendPiece(kit);
    Parts::RemovedBehind(root, -10);  // its extra tiles reach five rows ahead
    return root;
}

// Animated ground: the inner tile and an ornament under it that tells the kinds apart.
SceneObject& AnimatedGround(PrefabKit& kit, int id) {
    SceneObject& root = Parts::Node(kit, nullptr, "animatedGround");
    SceneObject& tile = InnerTile(kit, root);
    // The id picks the look: id % 4 gives one to four ornaments and id % 3 their length. Id 31
    // gives kind 3 and h 0.25, so four ornaments stand at x = -0.3, -0.1, 0.1 and 0.3. Kind 0 has
    // a single ornament and takes x = 0 directly, because the spacing divides by kind.
    const int kind = id % 4;
    const float h = 0.15f + 0.1f * float(id % 3);
    for (int i = 0; i <= kind; ++i) {
        const float x = kind == 0 ? 0.0f : -0.3f + 0.6f * float(i) / float(kind);
        // Lowering the mesh by half its height keeps the ornament's top at -0.3 for every h. As a
        // child of the tile, not of the root, it follows the tile's motion.
        Parts::Shape(kit, &tile, "ornament" + std::to_string(i), Parts::Translated(Mesh::Cylinder(0.06f, h, 8), {x, -0.3f - h * 0.5f, 0}),
                     "groundEdge");
    }
    auto& anim = root.AddComponent<AnimationGround>();
    anim.anim = &tile;
    anim.animationName = "Ground" + std::to_string(id);
    SceneAnimations::Drive(root, anim, "ground." + std::to_string(id));
    // The tile dropping from above lands with a thud.
    if (id == 32) anim.shakes.push_back({0.3f, 0.45f, 1.0f, {26}});
    return root;
}

// Animated decoration standing in a cell without ground.
SceneObject& AnimatedDecor(PrefabKit& kit, int id) {
    SceneObject& root = Parts::Node(kit, nullptr, "animatedDecor");
    // Of the registered ids, 45 is the one that reaches the default and gets the orb.
    switch (id) {
        case 42: Parts::Shape(kit, &root, "ring", Mesh::Cylinder(0.45f, 0.05f, 24), "decorBright", {0, 0.8f, 0}, {90, 0, 0}); break;
        case 43: Parts::Shape(kit, &root, "crystal", Mesh::Sphere(0.3f, 4, 2), "crystal", {0, 0.6f, 0}); break;
        // The column is 1.6 high and centred at 0.5, so it runs from -0.3 to 1.3 and its foot
        // reaches below the cell's zero height.
        case 44: Parts::Shape(kit, &root, "column", Mesh::Cylinder(0.15f, 1.6f, 12), "decorStone", {0, 0.8f - 0.3f, 0}); break;
        default: Parts::Shape(kit, &root, "orb", Mesh::Sphere(0.25f, 16, 8), "decorBright", {0, 1.0f, 0}); break;
    }
    auto& anim = root.AddComponent<AnimationGround>();
    // `anim` stays unset, unlike in AnimatedGround, as there is no tile to carry objects.
    anim.animationName = "Decor" + std::to_string(id);
    SceneAnimations::Drive(root, anim, "decor." + std::to_string(id));
    Parts::StandsBeside(kit, root);
    Parts::RemovedBehind(root, -4);
    return root;
}

SceneObject& SmallPad(PrefabKit& kit) {
    SceneObject& root = Parts::Node(kit, nullptr, "smallPad");
    Parts::Draw(kit, root, Parts::TileSlab(kSlabAllSides), "ground");
    SceneObject& rest = Parts::Shape(kit, &root, "rest", Parts::Translated(Mesh::Cylinder(0.3f, 0.04f, 16), {0, 0.02f, 0}), "padJump");
    // The same disc as "rest", 0.08 higher. The spring gets both as part1 and part2, and only the
    // resting one starts visible.
    SceneObject& up = Parts::Shape(kit, &root, "stretched", Parts::Translated(Mesh::Cylinder(0.3f, 0.04f, 16), {0, 0.1f, 0}), "padJump");
    up.SetActive(false);
    auto& spring = root.AddComponent<SmallJump>();
    spring.part1 = &rest;
    spring.part2 = &up;
    // The curve goes from 0 to -1 at 0.1 and returns to 0 at 0.4, so the way back takes three
    // times as long.
    spring.jumpAnimation = AnimationCurve({{0, 0, 0, 0}, {0.1f, -1, 0, 0}, {0.4f, 0, 0, 0}});
    Parts::RemovedBehind(root, -4);
    return root;
}

// Five looks, each laying tiles on the solid cells of its pattern (five rows from the piece on).
SceneObject& RandomGround(PrefabKit& kit) {
    SceneObject& root = Parts::Node(kit, nullptr, "randomGround");
    auto& holder = root.AddComponent<RandomDikuai>();
    // Pointers to the separately named fields let the loop fill them by number; look n goes to
    // entry n - 1.
    Ref<SceneObject>* looks[] = {&holder.dikuai1, &holder.dikuai2, &holder.dikuai3, &holder.dikuai4, &holder.dikuai5};
    for (int n = 1; n <= 5; ++n) {
        SceneObject& look = Parts::Node(kit, &root, "dikuai" + std::to_string(n));
        for (int row = 0; row < 5; ++row) {
            // Bit c of the row marks column c as solid, and the tile goes to x = c - 2. A row with
            // bits 0 and 4 set gets tiles at x = -2 and x = 2 with a gap between.
            const std::uint8_t solid = RandomLanes::GroundPatternRow(n, row);
            for (int c = 0; c < 5; ++c)
                if (solid & (1 << c))
                    Parts::Shape(kit, &look, SceneAnimations::RandomGroundTileName(row, c), Parts::TileSlab(kSlabAllSides), "random",
                                 {float(c - 2), 0, float(row)});
        }
        // All five looks start hidden, and this builder shows none of them.
        look.SetActive(false);
        *looks[n - 1] = &look;
    }
    std::shared_ptr<const AnimatorController>* controllers[] = {&holder.controller1, &holder.controller2, &holder.controller3,
                                                                &holder.controller4, &holder.controller5};
    // Must follow the order of `looks`, so that controller n belongs to look n.
    for (int n = 1; n <= 5; ++n) *controllers[n - 1] = SceneAnimations::Controller("randomGround" + std::to_string(n));
    auto& anim = root.AddComponent<Animation>();
    anim.animationName = "Take 001_d4";
    SceneAnimations::Drive(root, anim, "randomGround1");
    Parts::RemovedBehind(root, -9);  // it covers five rows from its own on
    return root;
}

}  // namespace

void RegisterGroundPiecePrefabs(PrefabRegistry& r) {
    r.Register("road.up", RoadPiece<RoadUp>);
    r.Register("road.down", RoadPiece<RoadDown>);
    r.Register("tile.extend", ExtendBase);
    r.Register("tile.extendPiece", ExtendPiece);
    // The lambda copies id, since the loop variable is gone by the time a builder is called later.
    // The written return type matters too: without it the lambda would return a SceneObject by
    // value instead of a reference.
    for (int id : {31, 32, 33, 34, 35, 36, 37, 38, 51, 53, 54, 55})
        r.Register("ground.anim." + std::to_string(id), [id](PrefabKit& kit) -> SceneObject& { return AnimatedGround(kit, id); });
    for (int id : {42, 43, 44, 45})
        r.Register("decor.anim." + std::to_string(id), [id](PrefabKit& kit) -> SceneObject& { return AnimatedDecor(kit, id); });
    r.Register("pad.small", SmallPad);
    r.Register("ground.random", RandomGround);
}

}  // namespace velvane
