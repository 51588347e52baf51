/*
 * Turns a camera's draw items into a short list of draws plus the CPU-side instance, vertex and
 * index arrays those draws point into. Build cuts the items into runs of one material, AddMaterial
 * sorts a run and has it instanced or merged, and the finished draws are then ordered among
 * themselves. The draws hold offsets into the shared arrays, so they are good only until the next
 * Build refills them.
 */
#include "platform/backends/glBatches.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "platform/MeshRenderer.h"

namespace velvane {
namespace {

// The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2, 1, 1) gives
// (0.5, 1, 1). The result is not normalised here.
glm::mat3 NormalMatrix(const glm::mat4& model) {
    const glm::mat3 m(model);
    // A piece squashed flat has no inverse; its own axes are then the best guess for normals.
    return std::abs(glm::determinant(m)) > 1e-12f ? glm::transpose(glm::inverse(m)) : m;
}

}  // namespace

GlInstance MakeInstance(const glm::mat4& model) {
    GlInstance out;
    std::copy_n(glm::value_ptr(model), 16, out.model);
    const glm::mat3 n = NormalMatrix(model);
    std::copy_n(glm::value_ptr(n), 9, out.normal);
    return out;
}

void GlBatches::Build(const std::vector<DrawItem>& items, const glm::vec3& camera, GlMeshes& meshes,
                      const std::function<bool(const Material*)>& translucent) {
    list.clear();
    // Slot 0 is taken before any group is added, because merged draws leave firstInstance at 0 and
    // their vertices are already in world space.
    instanceData.assign(1, MakeInstance(glm::mat4(1.0f)));
    streamVertices.clear();
    streamIndices.clear();
    for (size_t begin = 0; begin < items.size();) {
        size_t end = begin;
        pieces.clear();
        // Only neighbours are grouped: materials A A B A would give three draws, not two.
        for (; end < items.size() && items[end].material == items[begin].material; ++end) {
            const DrawItem& d = items[end];
            const GlMesh& mesh = meshes.Get(d.renderer->mesh);
            // The distance is to the piece's origin, the translation column. Pieces without
            // indices are left out, and a group left empty makes no draw, since AddMaterial reads
            // front().
            if (mesh.indexCount > 0) pieces.push_back({glm::length(glm::vec3(d.model[3]) - camera), &d, &mesh});
        }
        if (!pieces.empty()) AddMaterial(pieces, translucent(items[begin].material));
        begin = end;
    }
    const auto opaqueEnd = std::stable_partition(list.begin(), list.end(), [](const GlDraw& d) { return !d.translucent; });
    std::stable_sort(list.begin(), opaqueEnd, [](const GlDraw& a, const GlDraw& b) { return a.nearest < b.nearest; });
    std::stable_sort(opaqueEnd, list.end(), [](const GlDraw& a, const GlDraw& b) { return a.farthest > b.farthest; });
}

void GlBatches::AddMaterial(std::vector<Piece>& group, bool translucent) {
    // Opaque pieces nearest first, translucent ones farthest first.
    std::stable_sort(group.begin(), group.end(), [translucent](const Piece& a, const Piece& b) {
        return translucent ? a.distance > b.distance : a.distance < b.distance;
    });
    GlDraw draw;
    draw.material = group.front().item->material;
    draw.translucent = translucent;
    // The group is sorted by now, so its ends are the extremes: translucent distances 9, 4, 2 give
    // farthest 9 and nearest 2.
    draw.nearest = translucent ? group.back().distance : group.front().distance;
    draw.farthest = translucent ? group.front().distance : group.back().distance;
    const bool oneMesh = std::all_of(group.begin(), group.end(), [&](const Piece& p) { return p.mesh == group.front().mesh; });
    if (oneMesh) AddInstanced(group, draw);
    else AddMerged(group, draw);
    list.push_back(draw);
}

void GlBatches::AddInstanced(const std::vector<Piece>& group, GlDraw& draw) {
    draw.mesh = group.front().mesh;
    // Taken before the push: after the identity, a group of three starts at 1 and the next
    // instanced group at 4.
    draw.firstInstance = instanceData.size();
    draw.instances = group.size();
    for (const Piece& p : group) instanceData.push_back(MakeInstance(p.item->model));
    draw.triangles = std::uint64_t(draw.mesh->indexCount / 3) * group.size();
}

void GlBatches::AddMerged(const std::vector<Piece>& group, GlDraw& draw) {
    draw.firstIndex = streamIndices.size();
    for (const Piece& p : group) {
        const glm::mat4& model = p.item->model;
        const glm::mat3 normal = NormalMatrix(model);
        // Counts the vertices of the whole stream, since the merged draws share one vertex array.
        // For a second mesh after one of 4 vertices, index 2 becomes 6.
        const auto base = std::uint32_t(streamVertices.size());
        for (GlVertex v : p.mesh->vertices) {
            const glm::vec3 at = glm::vec3(model * glm::vec4(v.position[0], v.position[1], v.position[2], 1.0f));
            const glm::vec3 n = normal * glm::vec3(v.normal[0], v.normal[1], v.normal[2]);
            std::copy_n(glm::value_ptr(at), 3, v.position);
            std::copy_n(glm::value_ptr(n), 3, v.normal);
            streamVertices.push_back(v);
        }
        for (std::uint32_t i : p.mesh->indices) streamIndices.push_back(base + i);
    }
    draw.indexCount = streamIndices.size() - draw.firstIndex;
    draw.triangles = draw.indexCount / 3;
}

}  // namespace velvane
