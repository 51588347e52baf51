#pragma once
// The editor palette's catalogues, read from assets/editor-palette.json:
//
//   { "ground":  [ { "group": "Ground", "entries": [ { "ID": 1, "name": "ground", "prefab": "ground.v0" } ] } ],
//     "enemies": [ ... ], "items": [ ... ] }
//
// An entry may add "args" (its default argument text, "n" when absent), "mod" (positionOffset,
// scaleModifier, rotationModifier, as in the world catalogue), "tint" ("#RRGGBB", a colour
// of its own for entries that share one prefab) and "rotation" (the visual's own turn, as Euler
// angles: catalogue tiles are modelled to be turned (90, 0, 0) as world generation places them). Each entry's visual is a still copy of its
// prefab: the same meshes and shared materials (so theme previews re-skin them), none of the
// behaviour, which in the editor has no track to run on.
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "content/Prefabs.h"
#include "editor/PaletteCatalogue.h"

namespace velvane {

/// Reads the palette; throws CatalogueError (WorldCatalogue.h) naming the entry for a missing
/// or unknown prefab, a bad ID, tint or mod, or a group without entries.
std::shared_ptr<const PaletteCatalogue> ReadEditorPalette(const nlohmann::json& palette, PrefabLibrary& prefabs);
/// The game's palette from the assets.
std::shared_ptr<const PaletteCatalogue> LoadEditorPalette(PrefabLibrary& prefabs);
/// A still copy of `prefab` (a template): its transforms and mesh renderers only, each
/// material replaced by a tinted copy when `tint` is given.
SceneObject& StillCopy(Engine& engine, const SceneObject& prefab, const Color* tint, SceneObject* parent = nullptr);

}  // namespace velvane
