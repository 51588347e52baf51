#pragma once
// Themes: the look of the track (fog, the textures of tiles, movers, pickups, enemies and
// backdrop, the ball's four colours and the enemies' gloss). ThemeManager applies one record
// of its table at a time by writing the scene's shared materials and fog; since every track
// piece draws with those few shared materials, one change re-skins everything on screen at once.
// Nothing is blended: a theme change is immediate and stays until the next one.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "look/TrackLook.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Material.h"
#include "platform/Texture.h"

namespace velvane {

/// One theme record. Numbers start at the values of a new record.
struct ThemeSettings {
    std::string name;  // the author's label, for lists and messages
    Color FogColor;
    Color BallColorD;
    Color BallColorDA;
    Color BallColorS;
    Color BallColorSA;
    Color PickUpColor;
    Color PickUpReflectionColor;  // authored with the record, read by nothing
    Color EnemyReflectionColor;
    float Specular = 0.1f;
    float Gloss = 0.1f;
    float FogStart = 12.5f;
    float FogEnd = 25.0f;
    std::shared_ptr<Texture> General;
    std::shared_ptr<Texture> Fragile;
    std::shared_ptr<Texture> FragileActive;
    std::shared_ptr<Texture> Mover;
    std::shared_ptr<Texture> MoverAuto;
    std::shared_ptr<Texture> Enemy;
    std::shared_ptr<Texture> Background;
};

/// One material role of the theme: the shared materials that take the same theme values. A role
/// may hold a small family (the plain tiles' ground, edge, second-look and floor materials), so
/// each member keeps its own tint and the theme still reaches every one of them.
class MaterialSlot {
public:
    MaterialSlot() = default;
    MaterialSlot(std::initializer_list<std::shared_ptr<Material>> members);

    /// Adds a member (null is ignored, a member already held is not added twice).
    void Add(std::shared_ptr<Material> material);
    bool empty() const { return members.empty(); }
    const std::vector<std::shared_ptr<Material>>& materials() const { return members; }

    void SetColor(std::string_view property, const Color& value) const;
    void SetFloat(std::string_view property, float value) const;
    void SetTexture(std::string_view property, const std::shared_ptr<Texture>& value) const;

private:
    std::vector<std::shared_ptr<Material>> members;
};

class ThemeManager : public Component, public ThemeChanges {
public:
    /// The theme table, indexed by theme number (`ThemeID` of a theme change record).
    std::vector<ThemeSettings> ThemesSettings;

    // The shared materials the themes write. EnemyT may stay empty; the others are required.
    MaterialSlot Ball;
    MaterialSlot General;
    MaterialSlot FragileA;
    MaterialSlot FragileB;
    MaterialSlot MoverA;
    MaterialSlot MoverB;
    MaterialSlot Pickup;
    MaterialSlot EnemyA;
    MaterialSlot EnemyB;
    MaterialSlot EnemyT;
    MaterialSlot MidGround;
    MaterialSlot BackGround;

    /// Applies theme record `a`: fog, then every material, then the shader globals. With
    /// `borderlessMover` the movers take the plain tile texture. A number outside the table or a
    /// required slot without material logs an error and changes nothing; returns whether applied.
    bool ChangeTheme(int a, bool borderlessMover);
    /// Applies a theme change record: its theme and mover mode, then its level styles, then tells
    /// every style-aware piece. Changes nothing when the theme cannot be applied.
    void CompleteChange(const ThemeCapsule& theme) override;

    /// The names of the required slots that hold no material (empty when the manager is ready).
    std::vector<std::string> MissingSlots() const;
};

}  // namespace velvane
