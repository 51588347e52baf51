#pragma once
// The game's three scenes, registered in one place: 0 the menu (title, main menu, settings,
// level library), 1 the play scene with the player's records and the pause on focus loss, 2 the
// level editor. Every scene also builds the log capture's notice (the first one lives on).
// The player's stored volumes reach the mixers once per process, before the start options.
namespace velvane {

class Engine;

void RegisterScenes(Engine& engine);

/// Scene 1 as the game plays it: the play scene, the record keeping and its "New best" mark,
/// the pause, the player's audio offset, and practice mode (MainValues::practice).
void BuildGamePlayScene(Engine& engine);

}  // namespace velvane
