#pragma once
// The menu scene (scene 0): the animated title, the main menu ("Play", "Options", "Quit"), the
// level library with its dialogs, the settings screen, and the start options read once per
// process. Panels slide as MainMenu says; Escape closes the topmost dialog first.
namespace velvane {

class Engine;

void BuildMenuScene(Engine& engine);

}  // namespace velvane
