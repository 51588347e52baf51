#pragma once
// The drawn icons of the pickups (a cut gem, a crown, a box) for the result panel and the level
// library: small textures painted once per process from flat shapes, each with a dark rim so it
// reads on light and dark panels alike, and their outlines for the ones not collected.
#include <memory>
#include <string>

#include "content/UiKit.h"
#include "platform/Texture.h"

namespace velvane::PickupIcons {

enum class Kind { Gem, Crown, Box };

/// The icon's texture (square, transparent around the shape), made on first use.
std::shared_ptr<Texture> Get(Kind kind);
/// The icon's outline in white round a faint inside, of the icon's size: the place of a pickup
/// not collected. The icon drawn over it covers it.
std::shared_ptr<Texture> Outline(Kind kind);
/// An image child of `parent` showing the icon, tinted by `tint` (white: its own colours).
Image& Add(SceneObject& parent, std::string name, const UiKit::Place& place, Kind kind, Color tint = Color::white);
/// An image child of `parent` showing the icon's outline, tinted by `tint`.
Image& AddOutline(SceneObject& parent, std::string name, const UiKit::Place& place, Kind kind, Color tint);

}  // namespace velvane::PickupIcons
