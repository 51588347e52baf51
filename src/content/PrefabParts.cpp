/*
 * Assembles prefab templates from procedural meshes: Shape joins Node and Draw, and AddPieces
 * turns a table of Piece values into child shapes through PieceMesh. The mesh helpers take a mesh
 * by value and return the changed one, so calls nest. CatalogueRoot starts a template, while
 * StandsBeside and RemovedBehind add components to a root that already exists.
 */
#include "content/PrefabParts.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/Transform.h"

namespace velvane::Parts {

SceneObject& Node(PrefabKit& kit, SceneObject* parent, std::string name, const glm::vec3& localPos,
                  const glm::vec3& euler) {
    SceneObject& o = kit.engine.CreateTemplate(std::move(name), parent);
    o.transform.localPosition = localPos;
    o.transform.SetLocalEulerAngles(euler);
    return o;
}

MeshRenderer& Draw(PrefabKit& kit, SceneObject& node, Mesh mesh, std::string_view material) {
    auto& r = node.AddComponent<MeshRenderer>();
    r.mesh = std::make_shared<Mesh>(std::move(mesh));
    r.sharedMaterial = kit.materials.Get(material);
    return r;
}

SceneObject& Shape(PrefabKit& kit, SceneObject* parent, std::string name, Mesh mesh, std::string_view material,
                   const glm::vec3& localPos, const glm::vec3& euler) {
    SceneObject& o = Node(kit, parent, std::move(name), localPos, euler);
    Draw(kit, o, std::move(mesh), material);
    return o;
}

Mesh Moved(Mesh mesh, const glm::mat4& m) {
    // The inverse transpose keeps normals perpendicular to their faces under uneven scaling. It
    // needs an invertible m, and the translation plays no part in it.
    const glm::mat3 n = glm::inverseTranspose(glm::mat3(m));
    for (auto& p : mesh.positions) p = glm::vec3(m * glm::vec4(p, 1.0f));
    for (auto& v : mesh.normals) v = glm::normalize(n * v);
    mesh.MarkChanged();
    return mesh;
}

Mesh Translated(Mesh mesh, const glm::vec3& by) { return Moved(std::move(mesh), glm::translate(glm::mat4(1.0f), by)); }

Mesh BakedForTileRotation(Mesh mesh) {
    // Undoes the 90 degree x turn in advance: with turn 0 the tile's rotation and this one cancel,
    // and the mesh stands as modelled.
    const glm::quat back = glm::inverse(EulerToQuat({90, 0, 0}));
    return Moved(std::move(mesh), glm::mat4_cast(back));
}

Mesh TileSlab(unsigned sides, float depth, float bevel) {
    // The slab is centred on its origin, so with depth 0.3 a drop of 0.15 puts it between y = -0.3
    // and 0.
    return Translated(Mesh::BevelledSlab({1.0f, depth, 1.0f}, bevel, sides), {0, -depth * 0.5f, 0});
}

Mesh TiledUvs(Mesh mesh, const glm::vec3& cell, const glm::vec3& origin) {
    mesh.uvs.resize(mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        // With cell.x = 1 and origin.x = -0.5, a vertex at x = 2.5 gets 3, three repeats along. No
        // component of cell may be 0.
        const glm::vec3 t = (mesh.positions[i] - origin) / cell;
        // A vertex without a normal counts as facing up and is mapped from x and z.
        const glm::vec3 n = i < mesh.normals.size() ? glm::abs(mesh.normals[i]) : glm::vec3(0, 1, 0);
        // The axes as the slabs lay them: a chamfer halfway between top and side counts as top.
        if (n.y >= n.x && n.y >= n.z) mesh.uvs[i] = {t.x, t.z};
        else if (n.x >= n.z) mesh.uvs[i] = {t.z, t.y};
        else mesh.uvs[i] = {t.x, t.y};
    }
    mesh.MarkChanged();
    return mesh;
}

}  // namespace velvane::Parts

#include "objects/ObjDefinitions.h"

namespace velvane::Parts {

namespace {

// Four bars around a rectangle of `size` (outer extents), `bar` wide.
Mesh Frame(const glm::vec3& size, float bar) {
    Mesh m = Translated(Mesh::Box({size.x, size.y, bar}), {0, 0, (size.z - bar) * 0.5f});
    m.Append(Translated(Mesh::Box({size.x, size.y, bar}), {0, 0, -(size.z - bar) * 0.5f}));
    // The side bars fit between the other two, so the corners do not overlap: a 0.96 square with
    // bar 0.08 gets side bars 0.8 long at x = 0.44 and -0.44. size.z must exceed twice the bar.
    m.Append(Translated(Mesh::Box({bar, size.y, size.z - 2 * bar}), {(size.x - bar) * 0.5f, 0, 0}));
    m.Append(Translated(Mesh::Box({bar, size.y, size.z - 2 * bar}), {-(size.x - bar) * 0.5f, 0, 0}));
    return m;
}

}  // namespace

Piece HazardRim(float width, float depth, const glm::vec3& at) {
    // Inset by 0.02 on each side. At 0.05 high and centred 0.03 up, its underside sits 0.005 above
    // the height of `at`, so the two do not share a plane.
    return {Piece::kFrame, {width - 0.04f, 0.05f, depth - 0.04f}, at + glm::vec3(0, 0.03f, 0), {}, "hazardGlow"};
}

Mesh PieceMesh(const Piece& p) {
    switch (p.kind) {
        case Piece::kBox: return Mesh::Box(p.size);
        // The bevel follows the thinnest extent, so flat slabs keep their shape: {1, 0.5, 1} gets
        // 0.06.
        case Piece::kSlab: return Mesh::BevelledSlab(p.size, std::min({p.size.x, p.size.y, p.size.z}) * 0.12f);
        case Piece::kCone: return Mesh::Cone(p.size.x, p.size.y, 16);
        case Piece::kPyramid: return Mesh::Cone(p.size.x, p.size.y, 4);
        case Piece::kSphere: return Mesh::Sphere(p.size.x, 16, 8);
        case Piece::kGem: return Mesh::Sphere(p.size.x, 4, 2);
        case Piece::kCylinder: return Mesh::Cylinder(p.size.x, p.size.y, 16);
        case Piece::kFrame: return Frame(p.size, 0.08f);
    }
    return Mesh::Box(p.size);
}

void AddPieces(PrefabKit& kit, SceneObject& parent, std::initializer_list<Piece> pieces) {
    int i = 0;
    // Numbering restarts at part0 in each call, so a second call on the same parent repeats names.
    for (const Piece& p : pieces) Shape(kit, &parent, "part" + std::to_string(i++), PieceMesh(p), p.material, p.pos, p.euler);
}

SceneObject& CatalogueRoot(PrefabKit& kit, std::string name, bool base, float deletePos, float width) {
    SceneObject& root = Node(kit, nullptr, std::move(name));
    auto& defs = root.AddComponent<ObjDefinitions>();
    defs.enemySe.deletePos = deletePos;
    if (base) {
        // Raised by half its 0.05 thickness to rest on y = 0; a width of 3 gives a plate 2.7 wide.
        SceneObject& plate = Shape(kit, &root, "base", Translated(Mesh::BevelledSlab({width * 0.9f, 0.05f, 0.9f}, 0.02f), {0, 0.025f, 0}),
                                   "ground");
        defs.enemySe.shadow = {plate.GetComponent<MeshRenderer>()};
        defs.enemySe.materialIndex = {0};
    }
    return root;
}

}  // namespace velvane::Parts

#include "objects/BesideTrack.h"
#include "world/DestroyObj.h"

namespace velvane::Parts {

void StandsBeside(PrefabKit& kit, SceneObject& root, float clearance) {
    root.AddComponent<BesideTrack>().clearance = clearance;
    Shape(kit, &root, "ledge", Translated(Mesh::Cylinder(0.45f, 0.3f, 8), {0, -0.15f, 0}), "ground");
}

void RemovedBehind(SceneObject& root, float deletePos) { root.AddComponent<DestroyObj>().deletePos = deletePos; }

}  // namespace velvane::Parts
