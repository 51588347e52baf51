#pragma once
// The themes of a track scene: the theme manager with the game's theme table (assets/themes.json)
// and its material roles filled from the scene's shared materials. A role holds the few scene
// materials of its family, each keeping its own tint while the theme sets their texture:
//
//   Ball: ball                General: ground, groundEdge, groundAlt, floor
//   FragileA: fragile, groupFalling        FragileB: fragileActive, groupFallingActive
//   MoverA: groupMover        MoverB: groupMoverAuto        Pickup: gem
//   EnemyA: obstacle, laser, gate          EnemyB: obstacleTop, spike, tv        EnemyT: turret
//   MidGround: midGround      BackGround: backGround   (the backdrop, content/Backdrop.h)
#include <string>
#include <vector>

#include "content/SceneMaterials.h"
#include "look/ThemeManager.h"
#include "platform/SceneObject.h"

namespace velvane {

/// One theme role and the names of the scene materials it holds.
struct ThemeRole {
    const char* slot;
    MaterialSlot ThemeManager::*member;
    std::vector<const char*> materials;
};

/// Every role the scene content fills, in the theme manager's order.
const std::vector<ThemeRole>& ThemeRoles();

/// Puts the scene's shared materials into the manager's roles (adding to what they hold).
void FillThemeSlots(ThemeManager& manager, SceneMaterials& materials);

/// Adds a ThemeManager to `host` with the game's theme table and its roles filled from
/// `materials` (the same object the scene's prefabs draw with), and gives the scene theme 0's
/// look, which stays until the level's first theme change. Throws std::runtime_error naming
/// the file, the theme and the field when the table cannot be read.
ThemeManager& AddThemeManager(SceneObject& host, SceneMaterials& materials);

}  // namespace velvane
