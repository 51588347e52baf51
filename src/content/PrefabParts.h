#pragma once
// Small pieces the prefab builders assemble templates from: empty nodes, shapes (a mesh with a
// shared material), mesh moves and the bake that lets tile meshes take the tile rotation.
#include <memory>
#include <string>
#include <initializer_list>
#include <string_view>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "content/Prefabs.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"

namespace velvane::Parts {

/// An empty template node (the root when parent is null).
SceneObject& Node(PrefabKit& kit, SceneObject* parent, std::string name, const glm::vec3& localPos = {},
                  const glm::vec3& euler = {});
/// A node drawing `mesh` in the shared material `material`.
SceneObject& Shape(PrefabKit& kit, SceneObject* parent, std::string name, Mesh mesh, std::string_view material,
                   const glm::vec3& localPos = {}, const glm::vec3& euler = {});
/// Gives an existing node a renderer.
MeshRenderer& Draw(PrefabKit& kit, SceneObject& node, Mesh mesh, std::string_view material);

/// The mesh with every vertex moved by m (normals turned with it).
Mesh Moved(Mesh mesh, const glm::mat4& m);
Mesh Translated(Mesh mesh, const glm::vec3& by);
/// Catalogue tiles are created with the rotation Euler (90, 0, turn); a mesh modelled y-up
/// (top at y = 0, the front side at +z) is turned back here so that it lies upright under it.
Mesh BakedForTileRotation(Mesh mesh);

/// One tile slab: 1 x 1 cell, top at y = 0, `depth` thick, its top edge chamfered on `sides`.
Mesh TileSlab(unsigned sides, float depth = 0.3f, float bevel = 0.08f);

/// The mesh's texture laid on planar by each face's main axis, one repeat per `cell`, counted
/// from `origin`: a piece longer than a tile shows the texture at the tiles' scale instead of
/// stretched over its length (a tile slab has one repeat over its 1 x depth x 1).
Mesh TiledUvs(Mesh mesh, const glm::vec3& cell, const glm::vec3& origin);

}  // namespace velvane::Parts

namespace velvane::Parts {

/// One shape of a table-built prefab: the mesh kind, its size, place and turn, and material.
struct Piece {
    enum Kind { kBox, kSlab, kCone, kPyramid, kSphere, kGem, kCylinder, kFrame };
    Kind kind;
    glm::vec3 size;  // box/slab/frame: extents (a frame's bars are 0.08 wide); cone, pyramid, cylinder: (radius, height, -); sphere, gem: (radius, -, -)
    glm::vec3 pos;   // centre
    glm::vec3 euler{0.0f};
    const char* material = "obstacle";
};
Mesh PieceMesh(const Piece& p);
/// Adds every piece as a child shape of `parent`.
void AddPieces(PrefabKit& kit, SceneObject& parent, std::initializer_list<Piece> pieces);

/// The hazards' glowing rim: a flat frame on the ground around a footprint `width` by `depth`
/// cells, centred at `at`.
Piece HazardRim(float width, float depth = 1.0f, const glm::vec3& at = {});

/// The root of a catalogue object: carries ObjDefinitions with the removal distance; with
/// `base` it also gets a base plate drawn in the material of the tile it stands on (a shadow
/// renderer, `width` cells wide).
SceneObject& CatalogueRoot(PrefabKit& kit, std::string name, bool base, float deletePos = -4.0f, float width = 1.0f);

}  // namespace velvane::Parts

namespace velvane::Parts {

/// Standing scenery: world generation draws it beside the track, outside the lanes, on a small
/// ledge of the track's material; `clearance` from the track's edge to its middle (more for a
/// piece that leans or scatters towards the track).
void StandsBeside(PrefabKit& kit, SceneObject& root, float clearance = 0.9f);

/// For pieces placed without an object on them (nothing else gives them a removal component):
/// the piece removes itself once the progress marker has passed it by -deletePos.
void RemovedBehind(SceneObject& root, float deletePos);

}  // namespace velvane::Parts
