#pragma once
// The level editor (scene 2): the editor core, its palette and windows, the editor camera and
// grid, and the level component that loads and saves the level being edited.
namespace velvane {

class Engine;

/// Builds the editor scene into `engine`.
/// Builds the editor scene into `engine`. Throws when the scene content (the palette, the
/// prefabs it names, the themes) cannot be read from the assets.
void BuildEditorScene(Engine& engine);
/// Registers BuildEditorScene as scene 2 of `engine`.
void RegisterEditorScene(Engine& engine);

}  // namespace velvane
