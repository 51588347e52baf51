// Decoration without collision, and the two random-look pieces (their clip, picked by world
// generation, chooses what they show).
#include <string>
#include <vector>

#include "content/BuiltinPrefabs.h"
#include "content/PrefabParts.h"
#include "content/SceneAnimations.h"
#include "objects/ProgressAnimation.h"
#include "world/RandomLanes.h"

namespace velvane {
namespace {

using P = Parts::Piece;

// One table entry: the name it is registered under, and the shapes that together make the piece.
// The name points at a string literal, so copying or moving an entry leaves it valid.
struct Decor {
    const char* name;
    std::vector<P> pieces;
};

// Shape positions are centres, with the ground at y = 0, so a shape that stands on the ground is
// placed at half its height. In "decor.column" the shaft is 2.0 high and centred at 1.0, so it
// ends at 2.0, just where the 0.1 thick slab centred at 2.05 begins.
std::vector<Decor> Decors() {
    return {
        {"decor.tree", {{P::kCylinder, {0.08f, 0.6f, 0}, {0, 0.3f, 0}, {}, "decorDark"}, {P::kSphere, {0.35f, 0, 0}, {0, 0.85f, 0}, {}, "decor"}}},
        {"decor.pine", {{P::kCylinder, {0.07f, 0.4f, 0}, {0, 0.2f, 0}, {}, "decorDark"}, {P::kCone, {0.35f, 0.9f, 0}, {0, 0.85f, 0}, {}, "decor"}}},
        {"decor.bush", {{P::kSphere, {0.25f, 0, 0}, {-0.12f, 0.2f, 0}, {}, "decor"}, {P::kSphere, {0.2f, 0, 0}, {0.15f, 0.18f, 0.05f}, {}, "decor"}}},
        {"decor.rock", {{P::kGem, {0.25f, 0, 0}, {0, 0.12f, 0}, {0, 30, 0}, "decorDark"}}},
        {"decor.lamp", {{P::kCylinder, {0.04f, 1.4f, 0}, {0, 0.7f, 0}, {}, "decorMetal"}, {P::kSphere, {0.12f, 0, 0}, {0, 1.45f, 0}, {}, "decorBright"}}},
        {"decor.crystal", {{P::kGem, {0.2f, 0, 0}, {0, 0.35f, 0}, {0, 0, 15}, "crystal"}, {P::kGem, {0.12f, 0, 0}, {0.18f, 0.2f, 0.05f}, {}, "crystal"}}},
        {"decor.flower", {{P::kCylinder, {0.02f, 0.3f, 0}, {0, 0.15f, 0}, {}, "decor"}, {P::kSphere, {0.08f, 0, 0}, {0, 0.32f, 0}, {}, "decorAccent"}}},
        {"decor.ring", {{P::kCylinder, {0.4f, 0.04f, 0}, {0, 0.9f, 0}, {90, 0, 0}, "decorBright"}}},
        {"decor.column", {{P::kCylinder, {0.15f, 2.0f, 0}, {0, 1.0f, 0}, {}, "decorStone"}, {P::kSlab, {0.4f, 0.1f, 0.4f}, {0, 2.05f, 0}, {}, "decorStone"}}},
        {"decor.sign", {{P::kCylinder, {0.03f, 0.8f, 0}, {0, 0.4f, 0}, {}, "decorMetal"}, {P::kBox, {0.4f, 0.25f, 0.03f}, {0, 0.8f, 0}, {}, "decorAccent"}}},
        {"decor.orb", {{P::kSphere, {0.2f, 0, 0}, {0, 1.2f, 0}, {}, "decorBright"}}},
        {"decor.grass", {{P::kCone, {0.05f, 0.25f, 0}, {-0.1f, 0.12f, 0}, {}, "decor"}, {P::kCone, {0.05f, 0.3f, 0}, {0.05f, 0.15f, 0.05f}, {}, "decor"},
                         {P::kCone, {0.05f, 0.2f, 0}, {0.1f, 0.1f, -0.08f}, {}, "decor"}}},
    };
}

// Turns a table entry into a prefab. The shapes become children named "part0", "part1" and so on
// in table order, so reordering an entry's shapes renames its children.
SceneObject& Build(PrefabKit& kit, const Decor& d) {
    SceneObject& root = Parts::CatalogueRoot(kit, d.name, false);
    int i = 0;
    for (const P& p : d.pieces) Parts::Shape(kit, &root, "part" + std::to_string(i++), Parts::PieceMesh(p), p.material, p.pos, p.euler);
    Parts::StandsBeside(kit, root);
    return root;
}

// Random look A: a crystal whose clip ("zhuanshi_0", "zhuanshi", "zhuanshi_1") sets its pose.
SceneObject& RandomLookA(PrefabKit& kit) {
    SceneObject& root = Parts::CatalogueRoot(kit, "random.lookA", false);
    // The clips move and turn the child by the name "crystal", and end their path at this same
    // height of 0.6, so change the name or height in both places.
    Parts::Shape(kit, &root, "crystal", Mesh::Sphere(0.25f, 4, 2), "crystal", {0, 0.6f, 0});
    Parts::StandsBeside(kit, root);
    auto& anim = root.AddComponent<Animation>();
    anim.animationName = "zhuanshi";
    SceneAnimations::Drive(root, anim, "random.lookA");
    return root;
}

// Random look B: six looks named by their clip ("1" .. "6"), each with blocks in the two lanes
// that this look makes deadly.
SceneObject& RandomObstacle(PrefabKit& kit) {
    SceneObject& root = Parts::CatalogueRoot(kit, "obstacle.random", true, -4.0f, 3.0f);
    for (int r = 1; r <= 6; ++r) {
        SceneObject& look = Parts::Node(kit, &root, std::to_string(r));
        // A lane number is used directly as the x of its blocks. The body spans heights 0 to 0.7,
        // and the 0.06 thick top continues from 0.7 to 0.76.
        for (int lane : RandomLanes::ObstacleLanes(r))
            Parts::AddPieces(kit, look, {{P::kSlab, {0.8f, 0.7f, 0.8f}, {float(lane), 0.35f, 0}, {}, "obstacle"},
                                         {P::kSlab, {0.82f, 0.06f, 0.82f}, {float(lane), 0.73f, 0}, {}, "obstacleTop"},
                                         Parts::HazardRim(1.0f, 1.0f, {float(lane), 0, 0})});
        // The looks start hidden; the clip switches its own on. Clip "3", for instance, sets "3"
        // active and the other five inactive.
        look.SetActive(false);
    }
    auto& anim = root.AddComponent<Animation>();
    anim.animationName = "1";
    SceneAnimations::Drive(root, anim, "obstacle.random");
    return root;
}

}  // namespace

void RegisterDecorPrefabs(PrefabRegistry& r) {
    for (Decor& d : Decors()) {
        const std::string name = d.name;
        // The builder takes the entry with it, because the table is a temporary that is gone when
        // this function returns.
        r.Register(name, [d = std::move(d)](PrefabKit& kit) -> SceneObject& { return Build(kit, d); });
    }
    r.Register("random.lookA", RandomLookA);
    r.Register("obstacle.random", RandomObstacle);
}

}  // namespace velvane
