#pragma once
// The editor's widgets, made with the menus' kit and shared by the editor scene's builders:
// its colours, and widgets sized first and placed centred until the layout (or the caller)
// moves them.
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "content/UiKit.h"
#include "platform/Color.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"

namespace velvane::EditorUi {

// The menus' colours; the panels opaque, so nothing of the track shows through them.
inline const Color kPanel{UiKit::kPanel.r, UiKit::kPanel.g, UiKit::kPanel.b, 1};
inline const Color kWindow = UiKit::kPanel;
inline const Color kTool = UiKit::kQuiet;
inline const Color kAction = UiKit::kGood;
inline const Color kField = UiKit::kEntry;
inline const Color kHint = UiKit::kDim;
inline const Color kReason{1.0f, 0.42f, 0.42f, 1};  // why a typed text cannot be stored

struct Ui {
    SceneObject& Rect(SceneObject& parent, std::string name, glm::vec2 size, glm::vec2 anchor = {0.5f, 0.5f},
                      glm::vec2 position = {}, glm::vec2 pivot = {0.5f, 0.5f}) const;
    SceneObject& Panel(SceneObject& parent, std::string name, glm::vec2 size, Color color) const;
    Label& Text(SceneObject& parent, std::string name, glm::vec2 size, int fontSize, std::string text,
                TextAlignment align = TextAlignment::MiddleLeft, Color color = Color::white) const;
    /// A button named and labelled `label`, flowing in its panel.
    Button& Action(SceneObject& parent, const std::string& label, Color color, std::function<void()> click,
                   std::string tooltip = {}, glm::vec2 size = {150, 44}) const;
    TextInput& Field(SceneObject& parent, const std::string& name, glm::vec2 size, ContentType type,
                     std::string placeholder) const;
};

/// The parts of a button template that lists copy (palette entries, options, change entries).
struct TemplateButton {
    SceneObject& object;
    UiRect& rect;
    Image& background;
    Button& button;
    Label& caption;
};
/// A template button with a dark caption over its background, the caption `inset` in from
/// its sides.
TemplateButton MakeTemplateButton(Engine& engine, std::string name, int fontSize, TextAlignment align, float inset);

/// A check mark inside a toggle button, shown while its option is on.
SceneObject& CheckMark(const Ui& ui, Button& toggle);
/// Puts a widget at `position` from its parent's centre, out of the panel's flow.
void Place(Component& widget, glm::vec2 position);

}  // namespace velvane::EditorUi
