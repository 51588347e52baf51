#pragma once
// GPU copies of meshes and textures. Each is uploaded on first use and again only when its
// version changes; a copy whose source object has died is dropped by Sweep (a new object at the
// same address is never mistaken for the old one). Needs a current GL context.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec4.hpp>

namespace velvane {

class Mesh;
class Texture;

/// Per-instance vertex data: the model matrix (attributes 4-7) and the normal matrix (8-10).
struct GlInstance {
    float model[16];
    float normal[9];
};

/// One vertex as the buffers hold it (attributes 0-3).
struct GlVertex {
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];
};

struct GlMesh {
    unsigned vao = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
    // What was uploaded, kept for drawing several meshes in one call (GlBatches).
    std::vector<GlVertex> vertices;
    std::vector<std::uint32_t> indices;
};

class GlMeshes {
public:
    GlMeshes() = default;
    GlMeshes(const GlMeshes&) = delete;
    ~GlMeshes();

    /// The uploaded copy of `mesh`, current with its version.
    const GlMesh& Get(const std::shared_ptr<Mesh>& mesh);
    /// Points the instance attributes of `m` at `firstInstance` in `instanceBuffer`.
    static void BindInstances(const GlMesh& m, unsigned instanceBuffer, size_t firstInstance);
    /// A mesh whose buffers are filled anew each frame (StreamInto), freed by the caller.
    static GlMesh MakeStream();
    static void StreamInto(GlMesh& m, const std::vector<GlVertex>& vertices, const std::vector<std::uint32_t>& indices);
    static void Release(GlMesh& m);
    void Sweep();
    /// Frees the GL objects without GL calls (the context is already gone).
    void Forget() { entries.clear(); }

    uint64_t uploads() const { return uploadCount; }
    size_t size() const { return entries.size(); }

private:
    struct Entry {
        std::weak_ptr<Mesh> owner;
        uint64_t version = 0;
        GlMesh gl;
    };
    void Upload(const Mesh& mesh, Entry& e);
    std::unordered_map<const Mesh*, Entry> entries;
    uint64_t uploadCount = 0;
};

class GlTextures {
public:
    GlTextures() = default;
    GlTextures(const GlTextures&) = delete;
    ~GlTextures();

    /// The uploaded copy of `texture`, current with its version.
    unsigned Get(const std::shared_ptr<Texture>& texture);
    /// A 1×1 texture of that colour (defaults of shader samplers).
    unsigned Solid(const glm::vec4& color);
    void Sweep();
    void Forget() {
        entries.clear();
        solids.clear();
    }

    uint64_t uploads() const { return uploadCount; }
    size_t size() const { return entries.size(); }

private:
    struct Entry {
        std::weak_ptr<Texture> owner;
        uint64_t version = 0;
        int width = 0, height = 0;
        bool smooth = true;
        unsigned id = 0;
    };
    void Upload(const Texture& t, Entry& e);
    std::unordered_map<const Texture*, Entry> entries;
    std::unordered_map<uint32_t, unsigned> solids;
    uint64_t uploadCount = 0;
};

}  // namespace velvane
