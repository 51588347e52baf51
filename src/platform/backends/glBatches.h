#pragma once
// How the GL renderer turns a camera's draw list into few draw calls, in an order that suits a
// GPU which pays for every pixel it shades (a phone's, or Mesa's software renderer):
//  - one draw per material: when its pieces all use one mesh they are instances of that mesh;
//    pieces of several meshes are moved into place on the CPU and drawn as one stream;
//  - opaque draws nearest first, and the pieces in a draw nearest first, so that the depth test
//    rejects hidden pixels before they are shaded (the backdrop, farthest of all, comes last);
//  - translucent draws after them, farthest first, the pieces in a draw farthest first.
// A material's pieces are drawn in one go, so two opaque materials are ordered by their nearest
// pieces only; what overlaps is still resolved by the depth test.
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/RenderBackend.h"
#include "platform/backends/glResources.h"

namespace velvane {

class Material;

struct GlDraw {
    const Material* material = nullptr;
    bool translucent = false;
    float nearest = 0, farthest = 0;  // distance of its pieces' origins from the camera
    const GlMesh* mesh = nullptr;     // instanced draws: this mesh; null: the merged stream
    size_t firstInstance = 0;         // in GlBatches::instances (the merged stream: the identity)
    size_t instances = 1;
    size_t firstIndex = 0;            // merged: in GlBatches::indices
    size_t indexCount = 0;
    std::uint64_t triangles = 0;
};

class GlBatches {
public:
    /// The draws of `items` (grouped by material, as CollectDrawList gives them): the opaque
    /// ones first, in the order to draw them, then the translucent ones. `translucent` says
    /// which materials blend.
    void Build(const std::vector<DrawItem>& items, const glm::vec3& camera, GlMeshes& meshes,
               const std::function<bool(const Material*)>& translucent);

    const std::vector<GlDraw>& draws() const { return list; }
    /// Instance 0 is the identity, which the merged stream draws with.
    const std::vector<GlInstance>& instances() const { return instanceData; }
    /// The merged stream, in world space, and its indices.
    const std::vector<GlVertex>& vertices() const { return streamVertices; }
    const std::vector<std::uint32_t>& indices() const { return streamIndices; }

private:
    struct Piece {
        float distance;
        const DrawItem* item;
        const GlMesh* mesh;
    };
    void AddMaterial(std::vector<Piece>& pieces, bool translucent);
    void AddInstanced(const std::vector<Piece>& pieces, GlDraw& draw);
    void AddMerged(const std::vector<Piece>& pieces, GlDraw& draw);

    std::vector<GlDraw> list;
    std::vector<GlInstance> instanceData;
    std::vector<GlVertex> streamVertices;
    std::vector<std::uint32_t> streamIndices;
    std::vector<Piece> pieces;  // kept for reuse
};

/// Per-instance data for a model matrix: the matrix and its normal matrix.
GlInstance MakeInstance(const glm::mat4& model);

}  // namespace velvane
