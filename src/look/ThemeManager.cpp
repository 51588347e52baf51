/*
 * Writes one record of the theme table into the scene's fog, the shared materials and the shader
 * globals. ChangeTheme makes both of its checks, the index and then the slots through
 * MissingSlots, before its first write, so a refused theme leaves nothing half changed.
 * CompleteChange is the way in for change records: it goes on to the capsule's design settings and
 * the design event only when ChangeTheme returns true.
 */
#include "look/ThemeManager.h"

#include <algorithm>
#include <utility>

#include "look/EnemyDesign.h"
#include "platform/FrameNotes.h"
#include "platform/Log.h"
#include "platform/RenderSettings.h"

namespace velvane {

MaterialSlot::MaterialSlot(std::initializer_list<std::shared_ptr<Material>> list) {
    for (const auto& m : list) Add(m);
}

void MaterialSlot::Add(std::shared_ptr<Material> material) {
    // Null has to stay out because the setters below call through each member without testing it.
    // The duplicate test compares pointers, so two separate materials with equal contents are both
    // kept.
    if (!material || std::find(members.begin(), members.end(), material) != members.end()) return;
    members.push_back(std::move(material));
}

void MaterialSlot::SetColor(std::string_view property, const Color& value) const {
    for (const auto& m : members) m->SetColor(property, value);
}

void MaterialSlot::SetFloat(std::string_view property, float value) const {
    for (const auto& m : members) m->SetFloat(property, value);
}

void MaterialSlot::SetTexture(std::string_view property, const std::shared_ptr<Texture>& value) const {
    for (const auto& m : members) m->SetTexture(property, value);
}

std::vector<std::string> ThemeManager::MissingSlots() const {
    // A slot that becomes required must be added to this list; ChangeTheme refuses a theme only
    // for the slots named here.
    const std::pair<const char*, const MaterialSlot*> required[] = {
        {"Ball", &Ball},     {"General", &General}, {"FragileA", &FragileA},   {"FragileB", &FragileB},
        {"MoverA", &MoverA}, {"MoverB", &MoverB},   {"Pickup", &Pickup},       {"EnemyA", &EnemyA},
        {"EnemyB", &EnemyB}, {"MidGround", &MidGround}, {"BackGround", &BackGround},
    };
    std::vector<std::string> missing;
    for (const auto& [name, slot] : required)
        if (slot->empty()) missing.emplace_back(name);
    return missing;
}

bool ThemeManager::ChangeTheme(int a, bool borderlessMover) {
    FrameNotes::Add("theme " + std::to_string(a));
    // Both faults would leave the track half re-skinned; better keep the whole previous look.
    if (a < 0 || static_cast<size_t>(a) >= ThemesSettings.size()) {
        // Three themes give "3 themes (0 to 2)". An empty table leaves the range out, since n - 1
        // would wrap around to a huge number.
        const size_t n = ThemesSettings.size();
        Log::Error("There is no theme " + std::to_string(a) + ": the theme table holds " + std::to_string(n) +
                   (n == 1 ? " theme" : " themes") + (n ? " (0 to " + std::to_string(n - 1) + ")" : std::string()));
        return false;
    }
    if (const auto missing = MissingSlots(); !missing.empty()) {
        std::string list;
        for (const auto& name : missing) list += (list.empty() ? "" : ", ") + name;
        Log::Error("Theme " + std::to_string(a) + " is not applied: the theme manager has no material for " + list);
        return false;
    }
    // The cast is in range: negative numbers were turned away before the comparison with the
    // table's size.
    const ThemeSettings& t = ThemesSettings[static_cast<size_t>(a)];

    RenderSettings& scene = RenderSettings::Current();
    scene.fog = true;
    scene.fogColor = t.FogColor;
    scene.fogStartDistance = t.FogStart;
    scene.fogEndDistance = t.FogEnd;

    Ball.SetColor("_ColorD", t.BallColorD);
    Ball.SetColor("_ColorDa", t.BallColorDA);
    Ball.SetColor("_ColorS", t.BallColorS);
    Ball.SetColor("_ColorSa", t.BallColorSA);

    General.SetTexture("_MainTex", t.General);
    FragileA.SetTexture("_MainTex", t.Fragile);
    FragileB.SetTexture("_MainTex", t.FragileActive);

    // Borderless movers look like plain tiles.
    MoverA.SetTexture("_MainTex", borderlessMover ? t.General : t.Mover);
    MoverB.SetTexture("_MainTex", borderlessMover ? t.General : t.MoverAuto);

    // A record has no texture of its own for pickups or the middle ground, so both take the
    // Fragile one.
    Pickup.SetTexture("_MainTex", t.Fragile);
    Pickup.SetColor("_Color", t.PickUpColor);
    Pickup.SetColor("_RefColor", t.PickUpColor);

    EnemyA.SetTexture("_MainTex", t.Enemy);
    EnemyA.SetColor("_Color", t.EnemyReflectionColor);
    EnemyA.SetFloat("_Gloss", t.Gloss);
    EnemyA.SetFloat("_Specular", t.Specular);
    // EnemyB gets only the texture; the reflection colour, gloss and specular values go to EnemyA
    // alone.
    EnemyB.SetTexture("_MainTex", t.Enemy);

    MidGround.SetTexture("_MainTex", t.Fragile);
    BackGround.SetTexture("_MainTex", t.Background);

    // The fog distances are written a second time here, for shaders that read the globals. Both
    // copies come from the same record and have to change together.
    Shader::SetGlobalTexture("_Background", t.Background);
    Shader::SetGlobalFloat("_FogStart", t.FogStart);
    Shader::SetGlobalFloat("_FogEnd", t.FogEnd);

    EnemyT.SetTexture("_MainTex", t.Enemy);  // an empty slot holds nothing to write
    return true;
}

void ThemeManager::CompleteChange(const ThemeCapsule& theme) {
    if (!ChangeTheme(theme.ThemeID, theme.borderlessMovers)) return;
    theme.SetDesignSettings();
    // Raised last, so that listeners run when the materials and the design settings already hold
    // the new theme.
    if (EnemyDesign::events.Count() > 0) EnemyDesign::events.Invoke();
}

}  // namespace velvane
