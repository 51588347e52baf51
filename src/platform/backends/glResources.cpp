/*
 * Turns CPU-side meshes and textures into GL objects and caches them in maps keyed by the source
 * object's address. Get is the way in: it finds or makes an entry and hands it to Upload when the
 * entry is new, its owner has died, or what it recorded no longer matches the source. A mesh's
 * vertex layout is recorded once in its vertex array, while BindInstances sets the instance
 * pointers afresh. GL names are plain numbers here, so Release, Sweep and the destructors free
 * them by explicit calls.
 */
#include "platform/backends/glResources.h"

#include <algorithm>
#include <vector>

#include <epoxy/gl.h>

#include "platform/Mesh.h"
#include "platform/Texture.h"

namespace velvane {
namespace {

using Vertex = GlVertex;

// Slots 0-3 belong to GlVertex, so instance data begins here. The surface vertex shader fixes the
// same numbers in its layout qualifiers; both must change together.
constexpr GLuint kFirstInstanceAttribute = 4;

// The positions set the vertex count; shorter normal, uv or colour arrays are padded with straight
// up, zero and opaque white. With 4 positions and 2 colours, vertices 2 and 3 come out white.
std::vector<Vertex> Interleave(const Mesh& m) {
    std::vector<Vertex> out(m.positions.size());
    for (size_t i = 0; i < out.size(); ++i) {
        Vertex& v = out[i];
        const glm::vec3& p = m.positions[i];
        const glm::vec3 n = i < m.normals.size() ? m.normals[i] : glm::vec3(0, 1, 0);
        const glm::vec2 uv = i < m.uvs.size() ? m.uvs[i] : glm::vec2(0.0f);
        const Color32 c = i < m.colors.size() ? Color32::FromColor(m.colors[i]) : Color32{255, 255, 255, 255};
        v = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}};
    }
    return out;
}

// Records into whichever vertex array is bound, and each pointer call captures the buffer then
// bound to GL_ARRAY_BUFFER, so the caller must bind both first.
void VertexLayout() {
    const auto stride = GLsizei(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    // GL_TRUE maps the bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    // Divisor 1 advances these seven slots once per instance instead of once per vertex. Their
    // pointers are left to BindInstances, which knows the instance buffer.
    for (GLuint a = kFirstInstanceAttribute; a < kFirstInstanceAttribute + 7; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
}

// Red lands in the lowest byte: the bytes 255, 0, 0, 255 give 0xFF0000FF. Colours that convert to
// the same four bytes share a key.
uint32_t PackColor(const glm::vec4& c) {
    const Color32 p = Color32::FromColor({c.r, c.g, c.b, c.a});
    return uint32_t(p.r) | uint32_t(p.g) << 8 | uint32_t(p.b) << 16 | uint32_t(p.a) << 24;
}

}  // namespace

// --- Meshes ----------------------------------------------------------------------------------

GlMeshes::~GlMeshes() {
    // Release makes GL calls, so the context must still be current here unless Forget has emptied
    // the map.
    for (auto& [_, e] : entries) Release(e.gl);
}

void GlMeshes::Release(GlMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vertexBuffer) glDeleteBuffers(1, &m.vertexBuffer);
    if (m.indexBuffer) glDeleteBuffers(1, &m.indexBuffer);
    // Zeroed names make a second call on the same mesh delete nothing.
    m = GlMesh{};
}

const GlMesh& GlMeshes::Get(const std::shared_ptr<Mesh>& mesh) {
    // An existing entry is left as it is. The reference returned below survives later insertions,
    // since unordered_map does not move its elements, but it ends when Sweep or Forget erases the
    // entry.
    auto [it, added] = entries.try_emplace(mesh.get());
    Entry& e = it->second;
    // A dead owner means this address now holds a different mesh.
    if (added || e.owner.expired() || e.version != mesh->version()) {
        e.owner = mesh;
        Upload(*mesh, e);
    }
    return e.gl;
}

GlMesh GlMeshes::MakeStream() {
    GlMesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vertexBuffer);
    glGenBuffers(1, &m.indexBuffer);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
    // This binding is part of the vertex array's state, so it must be made while m.vao is bound;
    // binding the array later brings it back.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
    VertexLayout();
    glBindVertexArray(0);
    return m;
}

void GlMeshes::StreamInto(GlMesh& m, const std::vector<GlVertex>& vertices, const std::vector<uint32_t>& indices) {
    glBindVertexArray(m.vao);
    // Unlike the index buffer, GL_ARRAY_BUFFER is not vertex array state and has to be bound
    // again.
    glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
    glBindVertexArray(0);
    m.indexCount = int(indices.size());
}

void GlMeshes::Upload(const Mesh& mesh, Entry& e) {
    // An entry taken over from a dead mesh already has GL objects; they are kept and their
    // contents replaced.
    if (!e.gl.vao) {
        glGenVertexArrays(1, &e.gl.vao);
        glGenBuffers(1, &e.gl.vertexBuffer);
        glGenBuffers(1, &e.gl.indexBuffer);
        glBindVertexArray(e.gl.vao);
        glBindBuffer(GL_ARRAY_BUFFER, e.gl.vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.gl.indexBuffer);
        VertexLayout();
    } else {
        glBindVertexArray(e.gl.vao);
        glBindBuffer(GL_ARRAY_BUFFER, e.gl.vertexBuffer);
    }
    e.gl.vertices = Interleave(mesh);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(e.gl.vertices.size() * sizeof(Vertex)), e.gl.vertices.data(),
                 GL_STATIC_DRAW);
    // Indices past the vertices would read outside the buffer; such triangles are left out.
    std::vector<uint32_t>& indices = e.gl.indices;
    indices.clear();
    indices.reserve(mesh.indices.size());
    const auto n = uint32_t(mesh.positions.size());
    // Testing i + 2 avoids the wrap-around of size() - 2 on an empty list and drops an incomplete
    // last triangle: 7 indices give triangles at 0 and 3.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        if (mesh.indices[i] < n && mesh.indices[i + 1] < n && mesh.indices[i + 2] < n)
            indices.insert(indices.end(), mesh.indices.begin() + long(i), mesh.indices.begin() + long(i) + 3);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    // Counts the indices kept, which may be fewer than the mesh has.
    e.gl.indexCount = int(indices.size());
    e.version = mesh.version();
    ++uploadCount;
}

void GlMeshes::BindInstances(const GlMesh& m, unsigned instanceBuffer, size_t firstInstance) {
    // The array stays bound on return, ready for the draw.
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto stride = GLsizei(sizeof(GlInstance));
    // Draw calls in GL 3.3 and ES 3.0 take no first instance, so the start goes into the pointers.
    // An instance is 25 floats, 100 bytes: from instance 3, base is 300, model column 1 starts at
    // 316 and the normal matrix at 364.
    const size_t base = firstInstance * sizeof(GlInstance);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(kFirstInstanceAttribute + c, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(GlInstance, model) + c * 4 * sizeof(float)));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(kFirstInstanceAttribute + 4 + c, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(GlInstance, normal) + c * 3 * sizeof(float)));
}

void GlMeshes::Sweep() {
    for (auto it = entries.begin(); it != entries.end();) {
        if (!it->second.owner.expired()) {
            ++it;
            continue;
        }
        // GlMesh has no destructor that frees GL objects, so erasing the entry first would lose
        // their names.
        Release(it->second.gl);
        it = entries.erase(it);
    }
}

// --- Textures --------------------------------------------------------------------------------

GlTextures::~GlTextures() {
    for (auto& [_, e] : entries) glDeleteTextures(1, &e.id);
    for (auto& [_, id] : solids) glDeleteTextures(1, &id);
}

unsigned GlTextures::Get(const std::shared_ptr<Texture>& texture) {
    auto [it, added] = entries.try_emplace(texture.get());
    Entry& e = it->second;
    // smooth is compared apart from the version because it picks the filters and mipmaps that
    // Upload sets.
    if (added || e.owner.expired() || e.version != texture->version() || e.smooth != texture->smooth) {
        e.owner = texture;
        Upload(*texture, e);
    }
    return e.id;
}

void GlTextures::Upload(const Texture& t, Entry& e) {
    if (!e.id) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // At an unchanged size the storage is overwritten in place. A new entry starts at 0 × 0, so a
    // texture with pixels first goes through glTexImage2D, which allocates.
    if (e.width == t.width() && e.height == t.height())
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width(), t.height(), GL_RGBA, GL_UNSIGNED_BYTE, t.pixels().data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t.pixels().data());
    if (t.smooth) {
        // The upload above writes level 0 alone, so the smaller levels are rebuilt from it each
        // time.
        glGenerateMipmap(GL_TEXTURE_2D);
        // One mip level per read rather than a blend of two: half the texture reads of a far
        // surface, and the step between levels is hard to see on these soft textures.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    e.width = t.width();
    e.height = t.height();
    e.smooth = t.smooth;
    e.version = t.version();
    ++uploadCount;
}

unsigned GlTextures::Solid(const glm::vec4& color) {
    const uint32_t key = PackColor(color);
    if (auto it = solids.find(key); it != solids.end()) return it->second;
    const uint8_t pixel[4] = {uint8_t(key), uint8_t(key >> 8), uint8_t(key >> 16), uint8_t(key >> 24)};
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Solids have no owner: Sweep passes them over, and they last until the destructor or Forget.
    solids.emplace(key, id);
    return id;
}

void GlTextures::Sweep() {
    for (auto it = entries.begin(); it != entries.end();) {
        if (!it->second.owner.expired()) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.id);
        it = entries.erase(it);
    }
}

}  // namespace velvane
