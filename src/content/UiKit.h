#pragma once
// Building blocks of the menus' layouts: a rectangle's place in its parent, and the few widget
// kinds the menus are made of, each made as a child object of a parent in one call.
//
//   SceneObject& panel = UiKit::Panel(root, "dialog", UiKit::Centered({520, 300}), UiKit::kPanel);
//   UiKit::TextButton(panel, "play", UiKit::Anchored({0.5f, 0}, {0, 40}, {200, 60}), "Play", [] {...});
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/Color.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"

namespace velvane::UiKit {

/// Where a rectangle sits in its parent (the UiRect fields).
struct Place {
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
    glm::vec2 pivot{0.5f};
};

/// At a point of the parent (fractions), its pivot `position` away from it.
Place Anchored(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivot = glm::vec2(0.5f));
/// In the middle of the parent.
Place Centered(glm::vec2 size);
/// Filling the parent between fractions `from` and `to` of it, less the insets on each side
/// (left, bottom, right, top).
Place Spanning(glm::vec2 from, glm::vec2 to, glm::vec4 insets = glm::vec4(0.0f));
/// Filling the parent, less `inset` all round.
Place Filling(float inset = 0);

// The menus' colours.
inline const Color kText{0.95f, 0.96f, 1.0f, 1};
inline const Color kDim{0.68f, 0.71f, 0.8f, 1};
inline const Color kPanel{0.1f, 0.11f, 0.17f, 0.96f};
inline const Color kEntry{0.16f, 0.18f, 0.27f, 1};
inline const Color kAccent{0.98f, 0.55f, 0.22f, 1};
inline const Color kCalm{0.26f, 0.42f, 0.78f, 1};
inline const Color kQuiet{0.3f, 0.32f, 0.42f, 1};
inline const Color kDanger{0.82f, 0.24f, 0.26f, 1};
inline const Color kGood{0.22f, 0.62f, 0.36f, 1};
inline const Color kShade{0, 0, 0, 0.6f};

SceneObject& Node(SceneObject& parent, std::string name, const Place& place);
Image& Panel(SceneObject& parent, std::string name, const Place& place, Color color);
Label& Caption(SceneObject& parent, std::string name, const Place& place, std::string text, int fontSize,
               TextAlignment alignment = TextAlignment::MiddleLeft, Color color = kText);
/// A coloured button with centred words.
Button& TextButton(SceneObject& parent, std::string name, const Place& place, std::string text, Color color,
                   std::function<void()> onClick, int fontSize = 26);
/// A button that shows a symbol only; `tooltip` names it (shown on hover, tapped by in scripts).
Button& IconButton(SceneObject& parent, std::string name, const Place& place, std::string symbol,
                   std::string tooltip, Color color, std::function<void()> onClick);
TextInput& Field(SceneObject& parent, std::string name, const Place& place, std::string placeholder);
Slider& Bar(SceneObject& parent, std::string name, const Place& place, float min, float max);
/// A dark full-screen layer over what lies below, taking every press (a tap beside the panel or
/// on its bare parts runs `onTap`, when given), with a panel of `size` in its middle; returns
/// the panel. The layer is `name`, created inactive.
SceneObject& Dialog(SceneObject& parent, std::string name, glm::vec2 size, std::function<void()> onTap);

}  // namespace velvane::UiKit
