/*
 * Builds the procedural shapes as vertex and index lists, and merges and measures meshes. Flat
 * faces go through AddPolygon, which gives each face its own vertices and one normal, while round
 * sides share vertices between neighbouring triangles through AddVertex and AddTriangle. Both
 * routes turn triangles outward themselves, so shape code need not care about corner order. The
 * slab, sphere, cylinder and cone are built once per set of arguments and then copied from a
 * locked cache, so callers may change what they receive.
 */
#include "platform/Mesh.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <map>
#include <mutex>

#include <glm/geometric.hpp>

namespace velvane {
namespace {

constexpr float kPi = 3.14159265358979f;

bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b) < 1e-6f; }

/// A builder and its arguments, floats by their bits (so that NaN is a key like any other).
using ShapeKey = std::array<uint32_t, 6>;
// +0 and -0 have different bits and so get separate cache entries, which costs a second build but
// gives no wrong shape.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

/// The round and bevelled shapes by their arguments: every scene build makes its prefabs from
/// the same few dozen shapes, and a copy costs a fraction of a build. Bounded, as shapes made
/// from level values could be many.
template <class Build>
Mesh Remembered(const ShapeKey& key, Build build) {
    constexpr size_t kMostShapes = 512;
    static std::mutex lock;
    // Each Build type instantiates its own lock and map, and each lambda below is its own type, so
    // the limit of 512 holds per shape function, not for all of them together.
    static std::map<ShapeKey, Mesh> made;
    {
        std::lock_guard<std::mutex> hold(lock);
        if (auto it = made.find(key); it != made.end()) return it->second;
    }
    // Built outside the lock so that a slow build does not hold up other threads. Two threads may
    // then build the same shape; emplace keeps the first one, and both return equal meshes.
    Mesh m = build();
    std::lock_guard<std::mutex> hold(lock);
    // Clearing everything is possible because callers get copies and hold no reference into the
    // map.
    if (made.size() >= kMostShapes) made.clear();
    made.emplace(key, m);
    return m;
}

// First entry of a key: a cylinder and a cone with the same radius, height and segments would
// otherwise have equal keys.
enum ShapeKind : uint32_t { kShapeSlab, kShapeSphere, kShapeCylinder, kShapeCone };

/// Vertex-shared surface patches (sphere, cylinder and cone sides): adds one triangle of existing
/// vertices, turned to face away from `inside`; degenerate triangles (at poles and apexes) are skipped.
void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c, const glm::vec3& inside) {
    const glm::vec3 pa = m.positions[a], pb = m.positions[b], pc = m.positions[c];
    if (Near(pa, pb) || Near(pb, pc) || Near(pc, pa)) return;
    const glm::vec3 n = glm::cross(pb - pa, pc - pa);
    // Only the sign matters, so n is not normalised. Swapping two corners reverses the winding;
    // `inside` must lie behind the surface for the test to hold.
    if (glm::dot(n, (pa + pb + pc) / 3.0f - inside) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Returns the new vertex's index. Colours are added only if the mesh already has some, so that the
// list stays either empty or one per position. The revision is left alone: callers mark the
// change.
uint32_t AddVertex(Mesh& m, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    if (!m.colors.empty()) m.colors.push_back(Color::white);
    return uint32_t(m.positions.size() - 1);
}

/// A box face: `u` is the texture's right and `v` its up as seen from in front of the face.
void AddFace(Mesh& m, const glm::vec3& center, const glm::vec3& u, const glm::vec3& v) {
    // u and v are half extents. For the back face u is +x and v is +y, and cross(v, u) gives -z,
    // the outward side.
    m.AddPolygon({center - u - v, center + u - v, center + u + v, center - u + v},
                 {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, glm::cross(v, u));
}

}  // namespace

// The bits of i choose min or max per axis: i = 5 is max x, min y, max z. A rotation can make any
// corner the extreme one, so all eight are needed. The first corner seeds the result, as starting
// from the zero box would pull the origin in.
Bounds PlaceBounds(const Bounds& local, const glm::mat4& m) {
    Bounds out;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 c{i & 1 ? local.max.x : local.min.x, i & 2 ? local.max.y : local.min.y,
                          i & 4 ? local.max.z : local.min.z};
        const glm::vec3 w = glm::vec3(m * glm::vec4(c, 1.0f));
        out.min = i == 0 ? w : glm::min(out.min, w);
        out.max = i == 0 ? w : glm::max(out.max, w);
    }
    return out;
}

// Starts from a real position so that a mesh away from the origin does not get a box reaching back
// to it. The result is recomputed on each call.
Bounds Mesh::bounds() const {
    if (positions.empty()) return {};
    Bounds b{positions.front(), positions.front()};
    for (const glm::vec3& p : positions) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

void Mesh::Append(const Mesh& other) {
    const auto base = uint32_t(positions.size());
    const size_t oldCount = positions.size();
    positions.insert(positions.end(), other.positions.begin(), other.positions.end());
    // Keeps an attribute either empty or one per position. Appending 3 coloured vertices to 4
    // uncoloured ones gives 4 white entries, then the 3 colours. The padding must use oldCount,
    // because positions has already grown by now.
    auto merge = [&](auto& mine, const auto& theirs, auto fill) {
        if (mine.empty() && theirs.empty()) return;
        mine.resize(oldCount, fill);
        if (theirs.empty()) mine.resize(positions.size(), fill);
        else mine.insert(mine.end(), theirs.begin(), theirs.end());
    };
    merge(normals, other.normals, glm::vec3(0, 1, 0));
    merge(uvs, other.uvs, glm::vec2(0.0f));
    merge(colors, other.colors, Color::white);
    for (uint32_t i : other.indices) indices.push_back(base + i);
    MarkChanged();
}

void Mesh::AddPolygon(std::vector<glm::vec3> corners, std::vector<glm::vec2> cornerUvs, const glm::vec3& outward) {
    cornerUvs.resize(corners.size(), glm::vec2(0.0f));
    // Drop repeated corners (a bevel as tall as the slab makes some coincide).
    for (size_t i = 0; i < corners.size() && corners.size() > 1;) {
        // The modulo also compares the last corner with the first. After an erase i stays put, so
        // a run of equal corners collapses to one.
        if (Near(corners[i], corners[(i + 1) % corners.size()])) {
            corners.erase(corners.begin() + long(i));
            cornerUvs.erase(cornerUvs.begin() + long(i));
        } else {
            ++i;
        }
    }
    if (corners.size() < 3) return;
    glm::vec3 n(0.0f);
    // Summing over the whole fan gives a vector twice the polygon's area long, which still points
    // the right way when the first three corners lie on one line.
    for (size_t i = 1; i + 1 < corners.size(); ++i) n += glm::cross(corners[i] - corners[0], corners[i + 1] - corners[0]);
    if (glm::length(n) < 1e-12f) return;
    // `outward` needs only to be on the correct side, not exact or of unit length. The uvs are
    // reversed with the corners so that each keeps its own.
    if (glm::dot(n, outward) < 0) {
        std::reverse(corners.begin(), corners.end());
        std::reverse(cornerUvs.begin(), cornerUvs.end());
        n = -n;
    }
    n = glm::normalize(n);
    const auto first = uint32_t(positions.size());
    for (size_t i = 0; i < corners.size(); ++i) AddVertex(*this, corners[i], n, cornerUvs[i]);
    // Five corners give (0,1,2), (0,2,3), (0,3,4) relative to `first`. A fan from one corner
    // covers the polygon correctly only if it is convex.
    for (uint32_t i = 1; i + 1 < corners.size(); ++i) indices.insert(indices.end(), {first, first + i, first + i + 1});
    MarkChanged();
}

Mesh Mesh::Box(const glm::vec3& size) {
    Mesh m;
    m.name = "Box";
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 x(h.x, 0, 0), y(0, h.y, 0), z(0, 0, h.z);
    AddFace(m, -z, x, y);   // back (-z), seen from a camera looking along +z
    AddFace(m, z, -x, y);   // front
    AddFace(m, x, z, y);    // right
    AddFace(m, -x, -z, y);  // left
    AddFace(m, y, x, z);    // top
    AddFace(m, -y, x, -z);  // bottom
    return m;
}

namespace {

Mesh BuildBevelledSlab(const glm::vec3& size, float bevel, unsigned sides) {
    const float X = size.x * 0.5f, H = size.y * 0.5f, Z = size.z * 0.5f;
    // The bevel may take the full height but only half of each width, where opposite chamfers
    // meet. A 2 x 0.5 x 4 slab with bevel 1 gets 0.5; its bevelled walls then have no height and
    // AddPolygon drops them.
    const float b = std::clamp(bevel, 0.0f, std::min({size.y, X, Z}));
    if (b <= 0) sides = 0;
    auto bevelled = [&](unsigned side) { return (sides & side) != 0; };

    Mesh m;
    m.name = "BevelledSlab";
    // Planar uvs by the face's main axis, so the texture runs on over the chamfers.
    auto uvOf = [&](const glm::vec3& p, const glm::vec3& n) {
        const glm::vec3 t{(p.x + X) / size.x, (p.y + H) / size.y, (p.z + Z) / size.z};
        // The >= lets y win ties: a 45° chamfer has equal y and side parts and so takes the top
        // face's mapping.
        if (std::abs(n.y) >= std::abs(n.x) && std::abs(n.y) >= std::abs(n.z)) return glm::vec2(t.x, t.z);
        if (std::abs(n.x) >= std::abs(n.z)) return glm::vec2(t.z, t.y);
        return glm::vec2(t.x, t.y);
    };
    auto add = [&](const std::vector<glm::vec3>& corners, const glm::vec3& outward) {
        std::vector<glm::vec2> uv;
        for (const glm::vec3& p : corners) uv.push_back(uvOf(p, outward));
        m.AddPolygon(corners, uv, outward);
    };

    // Footprint corners around the slab (seen from above) and the side running from corner i to i + 1.
    const std::array<glm::vec2, 4> corner{{{-X, -Z}, {X, -Z}, {X, Z}, {-X, Z}}};
    const std::array<unsigned, 4> side{kSlabBack, kSlabRight, kSlabFront, kSlabLeft};
    const std::array<glm::vec3, 4> sideNormal{{{0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}}};
    // Corner c of the top face, drawn in by b only on the axes whose side is bevelled. With size
    // (2, 1, 4), bevel 0.1 and only the left side chosen, corner 0 moves from (-1, 0.5, -2) to
    // (-0.9, 0.5, -2).
    auto top = [&](int c) {
        const unsigned xSide = corner[c].x < 0 ? kSlabLeft : kSlabRight;
        const unsigned zSide = corner[c].y < 0 ? kSlabBack : kSlabFront;
        const float dx = bevelled(xSide) ? b : 0, dz = bevelled(zSide) ? b : 0;
        return glm::vec3(corner[c].x - std::copysign(dx, corner[c].x), H, corner[c].y - std::copysign(dz, corner[c].y));
    };
    auto at = [&](int c, float y) { return glm::vec3(corner[c].x, y, corner[c].y); };
    // The upper outline of side s's wall at corner c, bottom to top, where side t meets it.
    auto upper = [&](unsigned s, unsigned t, int c) -> std::vector<glm::vec3> {
        // A bevelled wall stops where its chamfer begins. An unbevelled wall beside a bevelled one
        // follows the slanted end of that chamfer instead, which closes the gap there.
        if (bevelled(s)) return {at(c, H - b)};
        if (bevelled(t)) return {at(c, H - b), top(c)};
        return {at(c, H)};
    };

    add({top(0), top(1), top(2), top(3)}, {0, 1, 0});
    for (int i = 0; i < 4; ++i) {
        const int a = i, c = (i + 1) % 4;
        const unsigned s = side[i], before = side[(i + 3) % 4], after = side[(i + 1) % 4];
        std::vector<glm::vec3> wall{at(a, -H), at(c, -H)};
        for (const glm::vec3& p : upper(s, after, c)) wall.push_back(p);
        // The outline runs along the bottom from a to c, up at c and back down at a, hence the
        // reversed order. It has four corners, or six when both neighbours but not this side are
        // bevelled.
        auto up = upper(s, before, a);
        wall.insert(wall.end(), up.rbegin(), up.rend());
        add(wall, sideNormal[i]);
        if (bevelled(s)) add({at(a, H - b), at(c, H - b), top(c), top(a)}, glm::normalize(sideNormal[i] + glm::vec3(0, 1, 0)));
    }
    add({at(0, -H), at(1, -H), at(2, -H), at(3, -H)}, {0, -1, 0});
    return m;
}

}  // namespace

Mesh Mesh::Quad(float width, float height) {
    Mesh m;
    m.name = "Quad";
    AddFace(m, glm::vec3(0.0f), {width * 0.5f, 0, 0}, {0, height * 0.5f, 0});
    return m;
}

namespace {

Mesh BuildSphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Mesh m;
    m.name = "Sphere";
    for (int i = 0; i <= rings; ++i) {
        const float theta = kPi * float(i) / float(rings);
        // The last column repeats the first one's place with u = 1 instead of 0, so the texture
        // does not run backwards across the seam.
        for (int j = 0; j <= segments; ++j) {
            const float phi = 2 * kPi * float(j) / float(segments);
            // sin(pi) in float is not quite 0. Exact poles make each pole's vertices coincide, so
            // AddTriangle can skip the collapsed triangles: Sphere(1) keeps 24 * (2 * 12 - 2) =
            // 528.
            const float ring = i == 0 || i == rings ? 0.0f : std::sin(theta);  // exact poles
            const glm::vec3 n{ring * std::cos(phi), i == rings ? -1.0f : std::cos(theta), ring * std::sin(phi)};
            AddVertex(m, n * radius, n, {float(j) / float(segments), 1.0f - float(i) / float(rings)});
        }
    }
    const auto row = uint32_t(segments + 1);
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            const uint32_t a = uint32_t(i) * row + uint32_t(j), b = a + row;
            AddTriangle(m, a, b, b + 1, glm::vec3(0.0f));
            AddTriangle(m, a, b + 1, a + 1, glm::vec3(0.0f));
        }
    // AddVertex and AddTriangle do not bump the revision, so it is done once here.
    m.MarkChanged();
    return m;
}

/// The round side of a cylinder or cone: rings at the bottom and top radius, smooth normals.
void AddRoundSide(Mesh& m, float bottomRadius, float topRadius, float height, int segments) {
    const float h = height * 0.5f;
    const auto first = uint32_t(m.positions.size());
    // Tilts the normals to stand square on the side: bottom radius 1, top radius 0 and height 2
    // give 0.5, and (1, 0.5) is perpendicular to the side's direction (-1, 2). The lower limit
    // avoids dividing by a zero height.
    const float slope = (bottomRadius - topRadius) / std::max(height, 1e-6f);
    for (int j = 0; j <= segments; ++j) {
        const float phi = 2 * kPi * float(j) / float(segments);
        const glm::vec3 dir{std::cos(phi), 0, std::sin(phi)};
        const glm::vec3 n = glm::normalize(dir + glm::vec3(0, slope, 0));
        const float u = float(j) / float(segments);
        AddVertex(m, dir * bottomRadius + glm::vec3(0, -h, 0), n, {u, 0});
        AddVertex(m, dir * topRadius + glm::vec3(0, h, 0), n, {u, 1});
    }
    for (int j = 0; j < segments; ++j) {
        // Vertices alternate bottom and top, so a and b are one column and c and d the next. On a
        // cone b and d meet at the apex and the second triangle is skipped.
        const uint32_t a = first + uint32_t(2 * j), b = a + 1, c = a + 2, d = a + 3;
        const glm::vec3 axis(0.0f);
        AddTriangle(m, a, c, d, axis);
        AddTriangle(m, a, d, b, axis);
    }
}

void AddCap(Mesh& m, float radius, float y, int segments) {
    std::vector<glm::vec3> ring;
    std::vector<glm::vec2> uv;
    for (int j = 0; j < segments; ++j) {
        const float phi = 2 * kPi * float(j) / float(segments);
        ring.push_back({radius * std::cos(phi), y, radius * std::sin(phi)});
        uv.push_back({0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
    }
    // The cap has its own vertices, so its rim stays a hard edge against the smooth side.
    // AddPolygon also marks the mesh changed, which AddRoundSide leaves to the caps that follow.
    m.AddPolygon(ring, uv, {0, y >= 0 ? 1.0f : -1.0f, 0});
}

Mesh BuildCylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Mesh m;
    m.name = "Cylinder";
    AddRoundSide(m, radius, radius, height, segments);
    AddCap(m, radius, height * 0.5f, segments);
    AddCap(m, radius, -height * 0.5f, segments);
    return m;
}

Mesh BuildCone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Mesh m;
    m.name = "Cone";
    AddRoundSide(m, radius, 0.0f, height, segments);
    AddCap(m, radius, -height * 0.5f, segments);
    return m;
}

}  // namespace

Mesh Mesh::BevelledSlab(const glm::vec3& size, float bevel, unsigned sides) {
    // The key must hold every argument the build uses; one left out would return another slab's
    // mesh.
    return Remembered({kShapeSlab, Bits(size.x), Bits(size.y), Bits(size.z), Bits(bevel), sides}, [&] { return BuildBevelledSlab(size, bevel, sides); });
}

Mesh Mesh::Sphere(float radius, int segments, int rings) {
    return Remembered({kShapeSphere, Bits(radius), uint32_t(segments), uint32_t(rings), 0, 0}, [&] { return BuildSphere(radius, segments, rings); });
}

Mesh Mesh::Cylinder(float radius, float height, int segments) {
    return Remembered({kShapeCylinder, Bits(radius), Bits(height), uint32_t(segments), 0, 0}, [&] { return BuildCylinder(radius, height, segments); });
}

Mesh Mesh::Cone(float radius, float height, int segments) {
    return Remembered({kShapeCone, Bits(radius), Bits(height), uint32_t(segments), 0, 0}, [&] { return BuildCone(radius, height, segments); });
}

}  // namespace velvane
