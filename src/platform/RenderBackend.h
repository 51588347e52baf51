#pragma once
// The render service. Each frame the engine's services call BeginFrame, Render(engine) and
// EndFrame on the installed backend. The window backend draws; the headless backend draws
// nothing but works out what would be drawn, so tests and --stats can read the counts.
//
// Cameras, mesh renderers and particle bursts register themselves here while they are enabled
// on an active object; the draw list of a camera is built from that registry.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

namespace velvane {

class Camera;
class Engine;
class Material;
class Mesh;
class MeshRenderer;
class ParticleBurst;
class Texture;

/// What the last rendered frame held, summed over all cameras.
struct RenderStats {
    int cameras = 0;
    int renderers = 0;     // mesh renderers inside a camera's view
    int batches = 0;       // runs of draws sharing one material
    int drawCalls = 0;     // renderers, particle bursts with live particles, image passes
    uint64_t triangles = 0;
    int particles = 0;
    int imagePasses = 0;
};

/// Everything that can be drawn, in the order it was enabled.
class RenderRegistry {
public:
    void Add(Camera* c) { AddTo(cameras, c); }
    void Add(MeshRenderer* r) { AddTo(renderers, r); }
    void Add(ParticleBurst* p) { AddTo(bursts, p); }
    void Remove(Camera* c) { std::erase(cameras, c); }
    void Remove(MeshRenderer* r) { std::erase(renderers, r); }
    void Remove(ParticleBurst* p) { std::erase(bursts, p); }

    /// Enabled cameras, lowest depth first (ties: the first enabled first).
    std::vector<Camera*> CamerasInOrder() const;
    const std::vector<MeshRenderer*>& Renderers() const { return renderers; }
    const std::vector<ParticleBurst*>& Bursts() const { return bursts; }

private:
    template <typename T> static void AddTo(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    std::vector<Camera*> cameras;
    std::vector<MeshRenderer*> renderers;
    std::vector<ParticleBurst*> bursts;
};

struct DrawItem {
    const MeshRenderer* renderer;
    const Mesh* mesh;
    const Material* material;
    glm::mat4 model;
};

/// The renderers `camera` sees (with a mesh and a material, bounds inside its view), grouped so
/// that draws of one material follow each other (in registry order within a material).
std::vector<DrawItem> CollectDrawList(const RenderRegistry& registry, const Camera& camera);
/// Number of runs of equal material in a draw list.
int CountBatches(const std::vector<DrawItem>& items);

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void BeginFrame() {}
    virtual void Render(Engine& engine) = 0;
    virtual void EndFrame() {}
    /// The last frame's pixels; null when the backend draws nothing.
    virtual std::shared_ptr<Texture> Screenshot() = 0;
    const RenderStats& stats() const { return frameStats; }

protected:
    RenderStats frameStats;
};

class HeadlessRenderBackend : public RenderBackend {
public:
    void Render(Engine& engine) override;
    std::shared_ptr<Texture> Screenshot() override { return nullptr; }
    uint64_t framesRendered() const { return frames; }

private:
    uint64_t frames = 0;
};

}  // namespace velvane
