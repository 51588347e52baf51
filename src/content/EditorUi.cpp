/*
 * Wraps the UiKit builders with the editor's sizes and colours. Widgets start out centred; Action
 * and Field also tag theirs "flow", which leaves their position to the panel's layout, and Place
 * takes a widget out of that flow again. MakeTemplateButton works on engine templates instead,
 * giving lists a button to copy.
 */
#include "content/EditorUi.h"

namespace velvane::EditorUi {

SceneObject& Ui::Rect(SceneObject& parent, std::string name, glm::vec2 size, glm::vec2 anchor, glm::vec2 position,
                      glm::vec2 pivot) const {
    return UiKit::Node(parent, std::move(name), UiKit::Anchored(anchor, position, size, pivot));
}

SceneObject& Ui::Panel(SceneObject& parent, std::string name, glm::vec2 size, Color color) const {
    return UiKit::Panel(parent, std::move(name), UiKit::Centered(size), color).gameObject();
}

Label& Ui::Text(SceneObject& parent, std::string name, glm::vec2 size, int fontSize, std::string text,
                TextAlignment align, Color color) const {
    return UiKit::Caption(parent, std::move(name), UiKit::Centered(size), std::move(text), fontSize, align, color);
}

Button& Ui::Action(SceneObject& parent, const std::string& label, Color color, std::function<void()> click,
                   std::string tooltip, glm::vec2 size) const {
    // The label serves as both object name and caption, so two actions with the same label in one
    // panel also share a name.
    Button& b = UiKit::TextButton(parent, label, UiKit::Centered(size), label, color, std::move(click), 18);
    b.gameObject().tag = "flow";
    if (!tooltip.empty()) b.gameObject().AddComponent<Tooltip>().text = std::move(tooltip);
    return b;
}

TextInput& Ui::Field(SceneObject& parent, const std::string& name, glm::vec2 size, ContentType type,
                     std::string placeholder) const {
    // The input sits on the panel object itself, so the coloured background and the field share
    // one rectangle.
    SceneObject& o = Panel(parent, name, size, kField);
    o.tag = "flow";
    auto& input = o.AddComponent<TextInput>();
    input.contentType = type;
    input.placeholder = std::move(placeholder);
    return input;
}

TemplateButton MakeTemplateButton(Engine& engine, std::string name, int fontSize, TextAlignment align, float inset) {
    SceneObject& button = engine.CreateTemplate(std::move(name), nullptr);
    auto& rect = button.AddComponent<UiRect>();
    auto& background = button.AddComponent<Image>();
    auto& clickable = button.AddComponent<Button>();
    // Being a child of the button, the caption goes along when the template is copied.
    SceneObject& caption = engine.CreateTemplate("label", &button);
    auto& captionRect = caption.AddComponent<UiRect>();
    captionRect.anchorMin = {0, 0};
    captionRect.anchorMax = {1, 1};
    // The anchors stretch the caption over the button and the negative delta narrows it by `inset`
    // in total: with 16, a button 200 wide gets a caption 184 wide.
    captionRect.sizeDelta = {-inset, 0};
    auto& text = caption.AddComponent<Label>();
    text.fontSize = fontSize;
    text.alignment = align;
    text.color = {0.05f, 0.05f, 0.08f, 1};
    return {button, rect, background, clickable, text};
}

// The mark starts hidden, so a caller whose option is already on must activate it. Its centre lies
// 12 units in from the button's right edge, which leaves 5 units beside the 14 wide mark.
SceneObject& CheckMark(const Ui& ui, Button& toggle) {
    SceneObject& mark = ui.Panel(toggle.gameObject(), "check", {14, 14}, {0.45f, 1, 0.5f, 1});
    UiRect* r = mark.GetComponent<UiRect>();
    r->anchorMin = r->anchorMax = {1, 0.5f};
    r->anchoredPosition = {-12, 0};
    mark.SetActive(false);
    return mark;
}

void Place(Component& widget, glm::vec2 position) {
    // Clears the tag first, since a widget still tagged "flow" could be moved again by the layout.
    widget.gameObject().tag.clear();
    if (UiRect* r = widget.GetComponent<UiRect>()) r->anchoredPosition = position;
}

}  // namespace velvane::EditorUi
