#pragma once
// The level editor (scene 2): the editor core, its palette and windows, the editor camera and
// grid, and the level component that loads and saves the level being edited.
namespace velvane {

class Engine;

/// Builds the editor scene into `engine`.
void BuildEditorScene(Engine& engine);

}  // namespace velvane
