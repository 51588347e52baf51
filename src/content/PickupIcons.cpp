#include "content/PickupIcons.h"

#include <array>
#include <vector>

#include <glm/vec2.hpp>

namespace velvane::PickupIcons {
namespace {

constexpr int kSize = 64;
constexpr int kSamples = 4;  // per side of a pixel: smooth edges

using Polygon = std::vector<glm::vec2>;

/// One flat layer of an icon: a convex or concave polygon in 0..1 (y up) and its colour.
struct Layer {
    Polygon shape;
    Color color;
};

bool Inside(const Polygon& p, glm::vec2 q) {
    bool in = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y > q.y) != (p[j].y > q.y) && q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x) in = !in;
    return in;
}

/// The polygon grown away from `centre` by `by` (the rim drawn under the fill).
Polygon Grown(const Polygon& p, glm::vec2 centre, float by) {
    Polygon out;
    for (const glm::vec2& v : p) out.push_back(centre + (v - centre) * (1.0f + by));
    return out;
}

Polygon Rect(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

const Color kRim{0.06f, 0.07f, 0.12f, 1};

std::vector<Layer> GemLayers() {
    const Polygon outline{{0.16f, 0.6f}, {0.33f, 0.84f}, {0.67f, 0.84f}, {0.84f, 0.6f}, {0.5f, 0.1f}};
    return {{Grown(outline, {0.5f, 0.55f}, 0.16f), kRim},
            {outline, {0.25f, 0.82f, 1.0f, 1}},
            {{{0.16f, 0.6f}, {0.84f, 0.6f}, {0.5f, 0.1f}}, {0.12f, 0.55f, 0.88f, 1}},   // lower facets in shade
            {{{0.5f, 0.6f}, {0.84f, 0.6f}, {0.5f, 0.1f}}, {0.08f, 0.42f, 0.75f, 1}},    // the far side darker
            {{{0.33f, 0.84f}, {0.5f, 0.84f}, {0.42f, 0.6f}, {0.24f, 0.6f}}, {0.8f, 1.0f, 1.0f, 1}}};  // the glint
}

std::vector<Layer> CrownLayers() {
    const Polygon body{{0.16f, 0.2f}, {0.84f, 0.2f}, {0.86f, 0.8f}, {0.66f, 0.55f}, {0.5f, 0.86f}, {0.34f, 0.55f}, {0.14f, 0.8f}};
    const Color gold{1.0f, 0.8f, 0.18f, 1};
    return {{Grown(body, {0.5f, 0.5f}, 0.14f), kRim},
            {body, gold},
            {Rect(0.16f, 0.2f, 0.84f, 0.34f), {0.85f, 0.58f, 0.1f, 1}},  // the band
            {Rect(0.45f, 0.23f, 0.55f, 0.31f), {0.95f, 0.25f, 0.3f, 1}},   // its jewel
            {{{0.5f, 0.86f}, {0.56f, 0.7f}, {0.5f, 0.62f}, {0.44f, 0.7f}}, {1.0f, 0.95f, 0.65f, 1}}};
}

std::vector<Layer> BoxLayers() {
    const Polygon body = Rect(0.16f, 0.16f, 0.84f, 0.8f);
    return {{Grown(body, {0.5f, 0.48f}, 0.14f), kRim},
            {body, {0.86f, 0.56f, 0.26f, 1}},
            {Rect(0.16f, 0.66f, 0.84f, 0.8f), {0.98f, 0.72f, 0.38f, 1}},  // the lid
            {Rect(0.44f, 0.16f, 0.56f, 0.8f), {0.62f, 0.36f, 0.14f, 1}},  // the strap
            {Rect(0.16f, 0.63f, 0.84f, 0.66f), {0.55f, 0.3f, 0.12f, 1}}};
}

/// The topmost layer's colour at q, or clear.
Color Sample(const std::vector<Layer>& layers, glm::vec2 q) {
    Color c{0, 0, 0, 0};
    for (const Layer& l : layers)
        if (Inside(l.shape, q)) c = l.color;
    return c;
}

std::shared_ptr<Texture> Paint(const std::vector<Layer>& layers, const char* name) {
    auto t = std::make_shared<Texture>(kSize, kSize, Color32{0, 0, 0, 0});
    t->name = name;
    const float step = 1.0f / float(kSize * kSamples);
    t->Generate([&](float u, float v) {
        // Premultiplied averaging, so the edge keeps its colour as it fades out.
        float r = 0, g = 0, b = 0, a = 0;
        for (int i = 0; i < kSamples; ++i)
            for (int j = 0; j < kSamples; ++j) {
                const Color s = Sample(layers, {u + (float(i) - 1.5f) * step, v + (float(j) - 1.5f) * step});
                r += s.r * s.a, g += s.g * s.a, b += s.b * s.a, a += s.a;
            }
        if (a <= 0) return Color{0, 0, 0, 0};
        return Color{r / a, g / a, b / a, a / float(kSamples * kSamples)};
    });
    return t;
}

std::vector<Layer> LayersOf(Kind kind) {
    switch (kind) {
        case Kind::Gem: return GemLayers();
        case Kind::Crown: return CrownLayers();
        case Kind::Box: return BoxLayers();
    }
    return {};
}

/// The icon's rim alone, light, round a faint inside: where the icon would be. The full icon
/// laid over it covers it exactly (the rim is its first layer, the shape its second).
std::vector<Layer> OutlineLayers(Kind kind) {
    const std::vector<Layer> full = LayersOf(kind);
    return {{full[0].shape, Color::white}, {full[1].shape, {1, 1, 1, 0.12f}}};
}

const char* const kNames[2][3] = {{"icon.gem", "icon.crown", "icon.box"},
                                  {"icon.gem.outline", "icon.crown.outline", "icon.box.outline"}};

std::shared_ptr<Texture> Made(Kind kind, bool outline) {
    static std::array<std::array<std::shared_ptr<Texture>, 3>, 2> made;
    std::shared_ptr<Texture>& t = made[outline][size_t(kind)];
    if (!t) t = Paint(outline ? OutlineLayers(kind) : LayersOf(kind), kNames[outline][size_t(kind)]);
    return t;
}

Image& Show(SceneObject& parent, std::string name, const UiKit::Place& place, std::shared_ptr<Texture> icon, Color tint) {
    Image& image = UiKit::Panel(parent, std::move(name), place, tint);
    image.sprite = std::move(icon);
    return image;
}

}  // namespace

std::shared_ptr<Texture> Get(Kind kind) { return Made(kind, false); }

std::shared_ptr<Texture> Outline(Kind kind) { return Made(kind, true); }

Image& Add(SceneObject& parent, std::string name, const UiKit::Place& place, Kind kind, Color tint) {
    return Show(parent, std::move(name), place, Get(kind), tint);
}

Image& AddOutline(SceneObject& parent, std::string name, const UiKit::Place& place, Kind kind, Color tint) {
    return Show(parent, std::move(name), place, Outline(kind), tint);
}

}  // namespace velvane::PickupIcons
