/*
 * Puts the filter manager and one switched-off pass per slot on the camera's object. One table row
 * describes each slot: its shader, its material's name and a function that writes the resting
 * value.
 */
#include "content/SceneFilters.h"

#include <memory>
#include <string_view>

#include "platform/Material.h"

namespace velvane {

namespace {

// Each material starts at the value where its filter shows nothing, so a pass shows nothing
// until a transition writes it.
struct FilterLook {
    std::string_view shader;
    std::string_view name;
    void (*neutral)(Material&);
};

// The row number is also the drawing order and the index in the manager's array: "negative", row
// 2, draws after "gray scale" and lands in screenMaterial[2]. Moving a row changes both.
constexpr FilterLook kLooks[FilterManager::kSlots] = {
    {"Filters/ChromaticAberration", "chromatic aberration",
     [](Material& m) {
         m.SetFloat("_X", 0);
         m.SetFloat("_Y", 0);
     }},
    {"Filters/GrayScale", "gray scale", [](Material& m) { m.SetColor("_Color", {1, 1, 1, 0}); }},
    {"Filters/Negative", "negative", [](Material& m) { m.SetFloat("_ColorIntensity", 0); }},
    {"Filters/Glitch", "glitch", [](Material& m) { m.SetFloat("_BlockSize", 3.5f); }},
    {"Filters/ScanLines", "scan lines", [](Material& m) { m.SetFloat("_OpacityScanline", 0); }},
    {"Filters/HueShift", "hue shift", [](Material& m) { m.SetFloat("_Shift", 0); }},
};

}  // namespace

FilterManager& AddFilterManager(SceneObject& cameraObject, SceneObject* ball) {
    auto& manager = cameraObject.AddComponent<FilterManager>();
    if (ball) manager.ball = ball;
    for (int slot = 0; slot < FilterManager::kSlots; ++slot) {
        const FilterLook& look = kLooks[slot];
        auto& pass = cameraObject.AddComponent<ScreenMaterial>();
        pass.SetEnabled(false);
        pass.screenMat = std::make_shared<Material>(std::string(look.shader), std::string(look.name));
        // Runs on this pass's own new material, so a write to one filter cannot reach another.
        look.neutral(*pass.screenMat);
        pass.passOrder = slot;
        manager.screenMaterial[static_cast<std::size_t>(slot)] = &pass;
    }
    return manager;
}

}  // namespace velvane
