#include "content/Backdrop.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "ui/SyncButton.h"

namespace velvane {
namespace {

// The picture stands far beyond the fog's end, well inside the far plane, and is sized to fill a
// 60° view of any shape up to 3:1 with room for the camera's tilt.
constexpr float kPictureDistance = 300.0f;
constexpr float kPictureHeight = 2.0f * kPictureDistance * 0.58f * 1.5f;
constexpr float kPictureWidth = kPictureHeight * 3.0f;
constexpr int kPiecesPerSide = 12;
constexpr float kPieceWidth = 2.0f;
constexpr float kMaxSlot = 0x1p62f;

/// 0..1 from a slot number: the same slot always gives the same value.
float SlotValue(std::int64_t slot, std::uint32_t seed, std::uint32_t salt) {
    std::uint64_t x = std::uint64_t(slot) * 0x9E3779B97F4A7C15ull ^ (std::uint64_t(seed) << 32 | salt);
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    return float(x >> 40) / float(1 << 24);
}

/// A box whose faces repeat the texture once per `tile` units, so a tall pillar shows a stack
/// of tiles instead of one stretched picture.
Mesh TiledBox(const glm::vec3& size, float tile) {
    Mesh m;
    m.name = "TiledBox";
    const glm::vec3 h = size * 0.5f;
    auto face = [&](glm::vec3 centre, glm::vec3 u, glm::vec3 v) {
        const float uu = 2.0f * glm::length(u) / tile, vv = 2.0f * glm::length(v) / tile;
        m.AddPolygon({centre - u - v, centre + u - v, centre + u + v, centre - u + v}, {{0, 0}, {uu, 0}, {uu, vv}, {0, vv}},
                     centre);
    };
    const glm::vec3 x(h.x, 0, 0), y(0, h.y, 0), z(0, 0, h.z);
    face(-z, x, y);
    face(z, -x, y);
    face(x, z, y);
    face(-x, -z, y);
    face(y, x, z);
    face(-y, x, -z);
    m.MarkChanged();
    return m;
}

void Draw(SceneObject& o, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = std::move(mesh);
    r.sharedMaterial = std::move(material);
}

void BuildStrip(Engine& engine, SceneObject& camera, const std::shared_ptr<Material>& material, float side) {
    SceneObject& root = engine.CreateObject(side > 0 ? "midground right" : "midground left");
    auto& strip = root.AddComponent<MidGroundStrip>();
    strip.follow = &camera;
    strip.side = side;
    strip.seed = side > 0 ? 1u : 2u;
    // The scene breathes with the music: the pillars swell a little on each beat of its bass.
    auto& pulse = root.AddComponent<SyncButton>();
    pulse.beatScale = glm::vec3(1.05f);
    pulse.restScale = glm::vec3(1.0f);
    auto mesh = std::make_shared<Mesh>(TiledBox({kPieceWidth, strip.pieceHeight, kPieceWidth}, 1.0f));
    for (int i = 0; i < kPiecesPerSide; ++i) {
        SceneObject& piece = engine.CreateObject("pillar" + std::to_string(i), &root);
        Draw(piece, mesh, material);
        strip.pieces.emplace_back(&piece);
    }
    strip.Place();
}

}  // namespace

void MidGroundStrip::Place() {
    const SceneObject* target = follow.Get();
    if (!target || pieces.empty() || spacing <= 0) return;
    const auto n = std::int64_t(pieces.size());
    const float slot = std::floor((target->transform.position().z - behind) / spacing);
    // Out here (a level of absurd speed) no slot number fits the arithmetic below, and no track
    // is near: the pieces stay where they are.
    if (!(std::abs(slot) < kMaxSlot)) return;
    const auto first = std::int64_t(slot);
    for (std::int64_t s = first; s < first + n; ++s) {
        SceneObject* piece = pieces[size_t(((s % n) + n) % n)].Get();
        if (!piece) continue;
        const float across = side * (inner + spread * SlotValue(s, seed, 1));
        const float top = lowTop + (highTop - lowTop) * SlotValue(s, seed, 2);
        piece->transform.localPosition = {across, top - pieceHeight * 0.5f, float(s) * spacing};
    }
}

void BuildBackdrop(Engine& engine, SceneObject& camera, SceneMaterials& materials) {
    SceneObject& picture = engine.CreateObject("backdrop", &camera);
    picture.transform.localPosition = {0, 0, kPictureDistance};
    Draw(picture, std::make_shared<Mesh>(Mesh::Quad(kPictureWidth, kPictureHeight)), materials.Get("backGround"));
    const auto pillars = materials.Get("midGround");
    BuildStrip(engine, camera, pillars, 1.0f);
    BuildStrip(engine, camera, pillars, -1.0f);
}

}  // namespace velvane
