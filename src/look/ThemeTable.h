#pragma once
// The theme table as data (assets/themes.json): {"themes": [record, ...]}, one record per theme
// number. A record names every colour as "#RRGGBB" or "#RRGGBBAA" and every texture as a recipe
// (look/TextureRecipe.h); "name" is the author's label. "Specular", "Gloss", "FogStart" and
// "FogEnd" may be left out (0.1, 0.1, 12.5, 25), as may "PickUpReflectionColor" (clear):
//
//   {"name": "Dawn", "FogColor": "#F2C6A0", "BallColorD": "#FFFFFF", "BallColorDA": "#8A6A80",
//    "BallColorS": "#FFFFFFFF", "BallColorSA": "#FFC08060", "PickUpColor": "#60F0FFE0",
//    "EnemyReflectionColor": "#503848", "Specular": 0.6, "Gloss": 0.5, "FogStart": 12, "FogEnd": 26,
//    "General": {...}, "Fragile": {...}, "FragileActive": {...}, "Mover": {...},
//    "MoverAuto": {...}, "Enemy": {...}, "Background": {...}}
#include <stdexcept>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "look/ThemeManager.h"

namespace velvane {

/// A table that cannot be read; the message names the theme (number and name) and the field.
struct ThemeTableError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Reads every record of the table and builds its textures. Throws ThemeTableError for a missing
/// or empty list, an unknown or missing field, a field of the wrong kind or a bad texture recipe.
std::vector<ThemeSettings> ReadThemeTable(const nlohmann::json& table);

}  // namespace velvane
