/*
 * Connects the theme manager's roles to the scene's shared materials and loads the theme table.
 * Adding a manager goes in a fixed order: table, roles, then the first theme, because a theme can
 * only reach materials that its roles already hold.
 */
#include "content/SceneThemes.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "content/AssetCache.h"
#include "content/AssetPath.h"
#include "look/ThemeTable.h"

namespace velvane {

const std::vector<ThemeRole>& ThemeRoles() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<ThemeRole> roles = {
        {"Ball", &ThemeManager::Ball, {"ball"}},
        {"General", &ThemeManager::General, {"ground", "groundEdge", "groundAlt", "floor"}},
        // Falling groups fall away like fragile tiles, so they share their look.
        {"FragileA", &ThemeManager::FragileA, {"fragile", "groupFalling"}},
        {"FragileB", &ThemeManager::FragileB, {"fragileActive", "groupFallingActive"}},
        {"MoverA", &ThemeManager::MoverA, {"groupMover"}},
        {"MoverB", &ThemeManager::MoverB, {"groupMoverAuto"}},
        {"Pickup", &ThemeManager::Pickup, {"gem"}},
        {"EnemyA", &ThemeManager::EnemyA, {"obstacle", "laser", "gate"}},
        {"EnemyB", &ThemeManager::EnemyB, {"obstacleTop", "spike", "tv"}},
        {"EnemyT", &ThemeManager::EnemyT, {"turret"}},
        {"MidGround", &ThemeManager::MidGround, {"midGround"}},
        {"BackGround", &ThemeManager::BackGround, {"backGround"}},
    };
    return roles;
}

void FillThemeSlots(ThemeManager& manager, SceneMaterials& materials) {
    // `role.member` points to one of the manager's slots, so a single loop serves all the roles. A
    // misspelt material name throws from Get, and a second call adds the same materials again.
    for (const ThemeRole& role : ThemeRoles())
        for (const char* name : role.materials) (manager.*role.member).Add(materials.Get(name));
}

namespace {

/// The game's theme table: its textures are built once and shared (nothing writes them).
const std::vector<ThemeSettings>& GameThemeTable() {
    static AssetCache<std::vector<ThemeSettings>> table("themes.json", [](const nlohmann::json& j) {
        try {
            return ReadThemeTable(j);
        } catch (const ThemeTableError& e) {
            // Puts the file's path in front of the reader's message.
            throw std::runtime_error(AssetPath::File("themes.json") + ": " + e.what());
        }
    });
    return table.Get();
}

}  // namespace

ThemeManager& AddThemeManager(SceneObject& host, SceneMaterials& materials) {
    // Read before the component is added, so an unreadable table throws while the host is still
    // without a manager.
    const std::vector<ThemeSettings>& table = GameThemeTable();
    auto& manager = host.AddComponent<ThemeManager>();
    manager.ThemesSettings = table;
    FillThemeSlots(manager, materials);
    manager.ChangeTheme(0, false);
    return manager;
}

}  // namespace velvane
