#pragma once
// Procedural textures described as small JSON recipes, so the theme table can say what a texture
// looks like instead of shipping images. A recipe is an object with one pattern key:
//
//   {"solid":    {"color": P}}
//   {"checker":  {"cells": 8, "a": P, "b": P}}
//   {"gradient": {"stops": ["#bottom", ..., "#top"], "direction": "vertical" | "horizontal"}}
//   {"bordered": {"border": 0.06, "fill": P, "edge": P}}             border: fraction of the side, 0..0.5
//   {"stripes":  {"count": 6, "a": P, "b": P, "width": 0.5,
//                 "direction": "horizontal" | "vertical" | "diagonal"}}  width: share of a, 0..1
//   {"noise":    {"scale": 4, "a": P, "b": P, "seed": 0, "contrast": 2.5}}  tiles seamlessly
//
// and optionally "size" (pixels per side, 1..1024, default 64) and "smooth" (linear filtering,
// default true). P is a paint: a colour "#RRGGBB" / "#RRGGBBAA", or another pattern object drawn
// over the same texture (a bordered tile with a noise fill). Defaults: "direction" vertical /
// horizontal stripes, "width" 0.5, "seed" 0, "contrast" 2.5.
#include <memory>
#include <stdexcept>

#include <nlohmann/json_fwd.hpp>

#include "platform/Texture.h"

namespace velvane {

/// A recipe that cannot be built; the message names the part of the recipe at fault.
struct TextureRecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Builds the texture a recipe describes. Throws TextureRecipeError.
std::shared_ptr<Texture> BuildTexture(const nlohmann::json& recipe);

}  // namespace velvane
