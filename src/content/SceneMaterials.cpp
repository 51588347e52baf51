#include "content/SceneMaterials.h"

#include <stdexcept>

namespace velvane {
namespace {

struct Look {
    const char* name;
    const char* shader;
    Color color;
    float gloss;
    float specular = 0.2f;
};

// The default look of the content. The materials the themes write (see SceneThemes) are tinted
// in greys, or in the accent they keep under every theme, because the theme's texture brings
// the colour: "_Color" multiplies "_MainTex". The tint keeps the members of one theme role
// apart (plain ground, its second look, edges and floor all take the same tile texture).
constexpr Look kLooks[] = {
    {"ground", "Standard", {1.00f, 1.00f, 1.00f, 1}, 0.3f},
    {"groundEdge", "Standard", {0.68f, 0.68f, 0.70f, 1}, 0.2f},
    {"groundAlt", "Standard", {0.80f, 0.80f, 0.82f, 1}, 0.3f},
    {"floor", "Standard", {0.58f, 0.58f, 0.60f, 1}, 0.5f},
    {"fragile", "Standard", {1.00f, 1.00f, 1.00f, 1}, 0.2f},
    {"fragileActive", "Standard", {1.00f, 1.00f, 1.00f, 1}, 0.2f},
    {"groupFalling", "Standard", {0.86f, 0.86f, 0.88f, 1}, 0.3f},
    {"groupFallingActive", "Standard", {1.00f, 1.00f, 1.00f, 1}, 0.3f},
    {"groupMover", "Standard", {1.00f, 1.00f, 1.00f, 1}, 0.3f},
    {"groupMoverAuto", "Standard", {1.00f, 1.00f, 1.00f, 1}, 0.3f},
    {"marker", "Unlit", {0.20f, 0.75f, 1.00f, 1}, 0.0f},
    {"markerActive", "Unlit", {1.00f, 0.55f, 0.10f, 1}, 0.0f},
    {"obstacle", "Standard", {0.25f, 0.27f, 0.35f, 1}, 0.4f},
    {"obstacleTop", "Standard", {0.95f, 0.30f, 0.35f, 1}, 0.5f, 0.5f},
    {"spike", "Standard", {0.80f, 0.82f, 0.88f, 1}, 0.9f, 0.8f},
    {"gem", "Standard", {0.30f, 0.95f, 1.00f, 0.9f}, 0.8f, 1.0f},
    {"crown", "Standard", {1.00f, 0.80f, 0.20f, 1}, 0.9f},
    {"box", "Standard", {0.80f, 0.55f, 0.30f, 1}, 0.2f},
    {"padJump", "Standard", {0.35f, 0.90f, 0.45f, 1}, 0.6f},
    {"padSuper", "Unlit", {1.00f, 0.45f, 0.85f, 1}, 0.0f},
    {"padFly", "Unlit", {0.55f, 0.55f, 1.00f, 1}, 0.0f},
    {"trigger", "Unlit", {0.40f, 1.00f, 0.55f, 0.6f}, 0.0f},
    {"invisible", "Unlit", {0.85f, 0.85f, 1.00f, 0.5f}, 0.0f},
    {"tilt", "Standard", {0.95f, 0.65f, 0.20f, 1}, 0.4f},
    {"laser", "Standard", {0.20f, 0.22f, 0.28f, 1}, 0.6f},
    {"laserEmitter", "Unlit", {1.00f, 0.20f, 0.25f, 1}, 0.0f},
    {"laserEmitterAlt", "Unlit", {0.25f, 0.55f, 1.00f, 1}, 0.0f},
    {"beam", "Unlit", {1.00f, 0.15f, 0.20f, 0.8f}, 0.0f},
    {"turret", "Standard", {0.55f, 0.55f, 0.62f, 1}, 0.6f, 0.6f},
    {"gate", "Standard", {0.30f, 0.32f, 0.40f, 1}, 0.5f},
    {"tv", "Standard", {0.45f, 0.45f, 0.50f, 1}, 0.7f},
    {"tvScreen", "Unlit", {0.40f, 0.90f, 1.00f, 1}, 0.0f},
    {"button", "Standard", {0.95f, 0.75f, 0.20f, 1}, 0.4f},
    {"buttonAlt", "Standard", {0.40f, 0.70f, 1.00f, 1}, 0.4f},
    {"buttonPressed", "Standard", {0.40f, 0.40f, 0.40f, 1}, 0.2f},
    // The family look of everything that kills: the glowing rim keeps its colour under every
    // theme, so a hazard reads the same on any track.
    {"hazardGlow", "Unlit", {1.00f, 0.30f, 0.10f, 1}, 0.0f},
    // Scenery: greens, wood, stone and soft lights, none of them the hazards' greys and reds.
    {"decor", "Standard", {0.55f, 0.80f, 0.55f, 1}, 0.1f},
    {"decorMetal", "Standard", {0.66f, 0.70f, 0.62f, 1}, 0.3f},
    {"decorAccent", "Standard", {0.90f, 0.72f, 0.40f, 1}, 0.3f},
    {"decorStone", "Standard", {0.86f, 0.80f, 0.68f, 1}, 0.1f},
    {"decorLightAlt", "Unlit", {0.60f, 0.90f, 1.00f, 1}, 0.0f},
    {"decorDark", "Standard", {0.40f, 0.30f, 0.25f, 1}, 0.1f},
    {"decorBright", "Unlit", {1.00f, 0.95f, 0.70f, 1}, 0.0f},
    {"crystal", "Unlit", {0.80f, 0.45f, 1.00f, 0.85f}, 0.0f},
    {"end", "Standard", {0.92f, 0.92f, 0.96f, 1}, 0.5f},
    {"endGlow", "Unlit", {1.00f, 1.00f, 1.00f, 1}, 0.0f},
    {"random", "Standard", {0.90f, 0.40f, 0.90f, 1}, 0.4f},
    // The ball's look is its four theme colours; a strong highlight lets "_ColorS" show.
    {"ball", "Standard", {1.00f, 1.00f, 1.00f, 1}, 0.6f, 1.0f},
    // The backdrop: distant pillars beside the track (fogged) and the picture behind everything.
    {"midGround", "Standard", {0.85f, 0.85f, 0.88f, 1}, 0.1f, 0.05f},
    {"backGround", "Background", {1.00f, 1.00f, 1.00f, 1}, 0.0f, 0.0f},
};

const Look* Find(std::string_view name) {
    for (const Look& l : kLooks)
        if (name == l.name) return &l;
    return nullptr;
}

}  // namespace

std::shared_ptr<Material> SceneMaterials::Get(std::string_view name) {
    if (auto it = made.find(name); it != made.end()) return it->second;
    const Look* look = Find(name);
    if (!look) throw std::out_of_range("there is no scene material \"" + std::string(name) + "\"");
    auto m = std::make_shared<Material>(look->shader, look->name);
    m->SetColor("_Color", look->color);
    m->SetFloat("_Gloss", look->gloss);
    m->SetFloat("_Specular", look->specular);
    made.emplace(std::string(name), m);
    return m;
}

bool SceneMaterials::Hazard(std::string_view name) {
    static constexpr std::string_view kFamily[] = {"obstacle", "obstacleTop", "spike", "laser", "laserEmitter", "laserEmitterAlt",
                                                   "beam", "turret", "gate", "tv", "tvScreen", "hazardGlow"};
    for (std::string_view f : kFamily)
        if (name == f) return true;
    return false;
}

bool SceneMaterials::Known(std::string_view name) { return Find(name) != nullptr; }

std::vector<std::string> SceneMaterials::Names() {
    std::vector<std::string> out;
    for (const Look& l : kLooks) out.emplace_back(l.name);
    return out;
}

}  // namespace velvane
