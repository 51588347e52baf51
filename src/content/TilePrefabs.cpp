// Ground tiles. Every tile template is a 1 x 1 slab drawn by a renderer on its root (groups and
// shadow materials recolour that renderer), modelled for the tile rotation Euler (90, 0, turn).
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "content/BuiltinPrefabs.h"
#include "content/PadParts.h"
#include "content/PrefabParts.h"
#include "content/SceneAnimations.h"
#include "objects/FragileTile.h"
#include "objects/JumpPad.h"
#include "objects/ProgressAnimation.h"
#include "world/GroundVariants.h"

namespace velvane {
namespace {

constexpr float kCornerSize = 0.16f;

// Chamfered where the neighbour is not the same surface; a small raised tab marks each inner
// corner (both sides continue but the diagonal neighbour does not).
Mesh GroundVariantMesh(int variant) {
    const std::uint8_t same = GroundVariants()[variant].same;
    unsigned sides = 0;
    if (!(same & kSameF)) sides |= kSlabFront;
    if (!(same & kSameB)) sides |= kSlabBack;
    if (!(same & kSameL)) sides |= kSlabLeft;
    if (!(same & kSameR)) sides |= kSlabRight;
    Mesh m = Parts::TileSlab(sides);
    struct Corner {
        std::uint8_t bit, a, b;
        float x, z;
    };
    const Corner corners[] = {{kSameFL, kSameF, kSameL, -1, 1},
                              {kSameFR, kSameF, kSameR, 1, 1},
                              {kSameBL, kSameB, kSameL, -1, -1},
                              {kSameBR, kSameB, kSameR, 1, -1}};
    const float at = 0.5f - kCornerSize * 0.5f;
    for (const Corner& c : corners) {
        if (!(same & c.a) || !(same & c.b) || (same & c.bit)) continue;
        Mesh tab = Parts::Translated(Mesh::BevelledSlab({kCornerSize, 0.03f, kCornerSize}, 0.015f),
                                     {c.x * at, 0.015f, c.z * at});
        m.Append(tab);
    }
    m.name = "GroundVariant" + std::to_string(variant);
    return Parts::BakedForTileRotation(std::move(m));
}

SceneObject& Tile(PrefabKit& kit, Mesh mesh, std::string_view material) {
    SceneObject& root = Parts::Node(kit, nullptr, "tile");
    Parts::Draw(kit, root, std::move(mesh), material);
    return root;
}

void RegisterSurface(PrefabRegistry& r, const std::string& prefix, const std::string& material) {
    for (int v = 0; v < 15; ++v)
        r.Register(prefix + ".v" + std::to_string(v),
                   [v, material](PrefabKit& kit) -> SceneObject& { return Tile(kit, GroundVariantMesh(v), material); });
}

SceneObject& MovingTile(PrefabKit& kit) {
    // Placed keeping its own rotation, so it carries the tile rotation itself.
    SceneObject& root = Tile(kit, GroundVariantMesh(14), "ground");
    root.transform.SetLocalEulerAngles({90, 0, 0});
    // Its still copy (tile ID 52) has no object on it; the moving tiles have theirs configured.
    Parts::RemovedBehind(root, -4);
    return root;
}

SceneObject& FragileTileTemplate(PrefabKit& kit) {
    Mesh m = Parts::TileSlab(kSlabAllSides, 0.22f, 0.05f);
    // Crack lines: thin ridges across the top.
    m.Append(Parts::Moved(Mesh::Box({0.9f, 0.012f, 0.03f}),
                          glm::rotate(glm::translate(glm::mat4(1.0f), {0, 0.006f, 0.1f}), 0.5f, glm::vec3(0, 1, 0))));
    m.Append(Parts::Moved(Mesh::Box({0.6f, 0.012f, 0.03f}),
                          glm::rotate(glm::translate(glm::mat4(1.0f), {0.1f, 0.006f, -0.2f}), -0.7f, glm::vec3(0, 1, 0))));
    SceneObject& root = Tile(kit, Parts::BakedForTileRotation(std::move(m)), "fragile");
    auto& fragile = root.AddComponent<FragileTile>();
    fragile.activeMaterial = kit.materials.Get("fragileActive");
    fragile.render = root.GetComponent<MeshRenderer>();
    return root;
}

// The animated jump-pad base, placed upright at its cell (not a catalogue-rotated tile).
SceneObject& JumpPadBase(PrefabKit& kit) {
    SceneObject& root = Parts::Node(kit, nullptr, "jumpPad");
    Parts::Draw(kit, root, Parts::TileSlab(kSlabAllSides), "ground");
    SceneObject& pad = Parts::Node(kit, &root, "pad");
    auto& spring = root.AddComponent<JumpPad>();
    const Mesh plate = Parts::Translated(Mesh::BevelledSlab({0.7f, 0.06f, 0.7f}, 0.03f), {0, 0.03f, 0});
    Mesh stretched = plate;
    stretched.Append(Parts::Translated(Mesh::Cylinder(0.14f, 0.35f, 12), {0, -0.17f, 0}));
    Parts::SpringLooks(kit, pad, spring, plate, std::move(stretched), "padJump");
    spring.jumpAnimation = AnimationCurve({{0, 0, 0, 3}, {0.12f, 0.35f, 0, 0}, {0.5f, 0, -1, 0}});
    // The random pad's clips show this arrow pointing at the landing lane.
    SceneObject& arrow = Parts::Node(kit, &pad, "arrow", {0, 0.1f, 0});
    Parts::Shape(kit, &arrow, "head", Mesh::Cone(0.12f, 0.3f, 12), "decorBright", {0, 0, 0.25f}, {90, 0, 0});
    arrow.SetActive(false);
    auto& ground = root.AddComponent<AnimationGround>();
    ground.anim = &pad;
    ground.animationName = "JumpPad";
    SceneAnimations::Drive(root, ground, "jumpPad");
    return root;
}

}  // namespace

void RegisterTilePrefabs(PrefabRegistry& r) {
    RegisterSurface(r, "ground", "ground");
    RegisterSurface(r, "ground.alt", "groundAlt");
    r.Register("ground.spare", [](PrefabKit& kit) -> SceneObject& { return Tile(kit, GroundVariantMesh(14), "ground"); });
    r.Register("ground.moving", MovingTile);
    r.Register("tile.fragile", FragileTileTemplate);
    r.Register("tile.floor", [](PrefabKit& kit) -> SceneObject& {
        return Tile(kit, Parts::BakedForTileRotation(Parts::TileSlab(0, 0.3f)), "floor");
    });
    r.Register("pad.jumpBase", JumpPadBase);
    r.Register("group.root", [](PrefabKit& kit) -> SceneObject& { return Parts::Node(kit, nullptr, "group"); });
}

}  // namespace velvane
