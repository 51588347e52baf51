/*
 * Works out what each camera would draw and sums it into frame counts. A camera's view-projection
 * matrix becomes six planes, each renderer's placed bounds are tested against them, and the
 * survivors are grouped by material so that batches can be counted as runs. The headless Render
 * repeats this for each camera and adds particle bursts and image passes, which get no view test.
 */
#include "platform/RenderBackend.h"

#include <array>
#include <unordered_map>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleBurst.h"
#include "platform/Services.h"

namespace velvane {
namespace {

/// The six planes (a, b, c, d with ax + by + cz + d >= 0 inside) of a view-projection matrix.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
    // glm stores columns, so row i gathers element i of each. Clip space keeps -w <= x <= w, that
    // is w + x >= 0 and w - x >= 0, hence row 3 plus or minus row 0; y and z go the same way.
    auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    return {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
}

bool Inside(const std::array<glm::vec4, 6>& planes, const Bounds& b) {
    for (const glm::vec4& p : planes) {
        // The box corner furthest along the plane's normal.
        const glm::vec3 far{p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y, p.z >= 0 ? b.max.z : b.min.z};
        // If even this corner is behind the plane, the whole box is: with plane (1, 0, 0, 5), a
        // box ending at x = -6 gives -1 and is rejected. A box outside the view but not wholly
        // behind one plane still passes.
        if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0) return false;
    }
    return true;
}

}  // namespace

std::vector<Camera*> RenderRegistry::CamerasInOrder() const {
    std::vector<Camera*> out = cameras;
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

std::vector<DrawItem> CollectDrawList(const RenderRegistry& registry, const Camera& camera) {
    const auto planes = FrustumPlanes(camera.projectionMatrix() * camera.worldToCameraMatrix());
    std::vector<DrawItem> items;
    std::unordered_map<const Material*, size_t> firstSeen;
    for (const MeshRenderer* r : registry.Renderers()) {
        if (!r->mesh || !r->sharedMaterial || r->mesh->TriangleCount() == 0) continue;
        const glm::mat4 model = r->transform().localToWorldMatrix();
        if (!Inside(planes, PlaceBounds(r->mesh->bounds(), model))) continue;
        // Ranks a material by first appearance; emplace leaves a known one alone. Materials A, B,
        // A get ranks A = 0 and B = 1 and sort to A, A, B.
        firstSeen.emplace(r->sharedMaterial.get(), firstSeen.size());
        items.push_back({r, r->mesh.get(), r->sharedMaterial.get(), model});
    }
    std::stable_sort(items.begin(), items.end(), [&](const DrawItem& a, const DrawItem& b) {
        return firstSeen[a.material] < firstSeen[b.material];
    });
    return items;
}

// Needs a grouped list to be meaningful: A, A, B counts 2, but A, B, A counts 3.
int CountBatches(const std::vector<DrawItem>& items) {
    int n = 0;
    for (size_t i = 0; i < items.size(); ++i)
        if (i == 0 || items[i].material != items[i - 1].material) ++n;
    return n;
}

void HeadlessRenderBackend::Render(Engine& engine) {
    const RenderRegistry& registry = Services::Of(engine).renderables;
    RenderStats s;
    for (const Camera* camera : registry.CamerasInOrder()) {
        ++s.cameras;
        const std::vector<DrawItem> items = CollectDrawList(registry, *camera);
        // A renderer seen by two cameras counts twice.
        s.renderers += int(items.size());
        s.drawCalls += int(items.size());
        s.batches += CountBatches(items);
        for (const DrawItem& d : items) s.triangles += d.mesh->TriangleCount();
        for (const ParticleBurst* b : registry.Bursts()) {
            if (!b->isAlive()) continue;
            ++s.drawCalls;
            ++s.batches;
            s.particles += b->particleCount();
            s.triangles += 2 * uint64_t(b->particleCount());
        }
        const int passes = int(camera->ImagePasses().size());
        s.imagePasses += passes;
        s.drawCalls += passes;
        s.batches += passes;
        s.triangles += 2 * uint64_t(passes);
    }
    frameStats = s;
    ++frames;
}

}  // namespace velvane
