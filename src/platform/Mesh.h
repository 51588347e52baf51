#pragma once
// Indexed triangle meshes and the procedural shapes the track is built from. Every builder makes
// a mesh centred on the origin with y up, flat-shaded where faces meet at an edge (smooth on
// round surfaces), with uvs in 0..1. The world is left-handed (x right, y up, z forward), so
// triangles are ordered with cross(b - a, c - a) pointing outward: clockwise as seen from the front.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Color.h"

namespace velvane {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
};

/// The box around `local` moved by `m` (all eight corners moved).
Bounds PlaceBounds(const Bounds& local, const glm::mat4& m);

/// Which sides of a bevelled slab are chamfered along their top edge (combine with |).
enum SlabSide : unsigned {
    kSlabLeft = 1,    // -x
    kSlabRight = 2,   // +x
    kSlabBack = 4,    // -z
    kSlabFront = 8,   // +z
    kSlabAllSides = 15,
};

class Mesh {
public:
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;  // one per position (may be empty)
    std::vector<glm::vec2> uvs;      // one per position (may be empty)
    std::vector<Color> colors;       // one per position (may be empty: white)
    std::vector<uint32_t> indices;   // three per triangle

    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }
    /// The box around every position (zero size for an empty mesh).
    Bounds bounds() const;
    /// Appends another mesh (its indices shifted); missing attributes are filled with defaults.
    void Append(const Mesh& other);
    /// Bumped by the builders and Append; backends re-upload a mesh whose version changed.
    uint64_t version() const { return revision; }
    void MarkChanged() { ++revision; }

    // Builders.
    static Mesh Box(const glm::vec3& size);
    /// A box whose top edges on the chosen sides are cut at 45° by `bevel` (clamped to fit):
    /// the tile slabs; unbevelled sides meet their neighbour's tile without a seam.
    static Mesh BevelledSlab(const glm::vec3& size, float bevel, unsigned sides = kSlabAllSides);
    /// A width × height rectangle in the xy plane facing -z (towards a camera looking along +z).
    static Mesh Quad(float width, float height);
    static Mesh Sphere(float radius, int segments = 24, int rings = 12);
    /// Upright along y, with caps.
    static Mesh Cylinder(float radius, float height, int segments = 24);
    /// Base at y = -height/2, apex at +height/2, with a base cap.
    static Mesh Cone(float radius, float height, int segments = 24);

    /// Adds one flat convex polygon as a fan of triangles facing `outward` (the corner order may go
    /// either way round; it is turned to face outward).
    void AddPolygon(std::vector<glm::vec3> corners, std::vector<glm::vec2> cornerUvs, const glm::vec3& outward);

private:
    uint64_t revision = 0;
};

}  // namespace velvane
