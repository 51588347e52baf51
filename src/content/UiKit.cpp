/*
 * Builds menu widgets as child objects. The Place helpers work out anchors, offset and size, Node
 * copies them into a UiRect on a new child, and the widget functions add their component to that
 * object. Larger widgets are stacked from smaller ones: IconButton on TextButton, TextButton on
 * Panel and Caption.
 */
#include "content/UiKit.h"

#include "platform/Engine.h"

namespace velvane::UiKit {

// Both anchors are the same point, so the size is absolute and does not grow with the parent.
Place Anchored(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivot) {
    return {anchor, anchor, position, size, pivot};
}

Place Centered(glm::vec2 size) { return Anchored({0.5f, 0.5f}, {0, 0}, size); }

Place Spanning(glm::vec2 from, glm::vec2 to, glm::vec4 insets) {
    // Left and bottom move the rectangle's min in, right and top its max.
    const glm::vec2 grow{-(insets.x + insets.z), -(insets.y + insets.w)};
    // With the pivot in the middle, the centre moves by half the difference of opposite insets.
    // Insets left 10 and right 30 give a width change of -40 and a shift of -10, so the min edge
    // moves in by 10 and the max edge by 30.
    const glm::vec2 shift{(insets.x - insets.z) / 2, (insets.y - insets.w) / 2};
    return {from, to, shift, grow, glm::vec2(0.5f)};
}

Place Filling(float inset) { return Spanning({0, 0}, {1, 1}, glm::vec4(inset)); }

SceneObject& Node(SceneObject& parent, std::string name, const Place& p) {
    SceneObject& o = parent.engine().CreateObject(std::move(name), &parent);
    auto& r = o.AddComponent<UiRect>();
    r.anchorMin = p.anchorMin;
    r.anchorMax = p.anchorMax;
    r.anchoredPosition = p.position;
    r.sizeDelta = p.size;
    r.pivot = p.pivot;
    return o;
}

Image& Panel(SceneObject& parent, std::string name, const Place& place, Color color) {
    auto& image = Node(parent, std::move(name), place).AddComponent<Image>();
    image.color = color;
    return image;
}

Label& Caption(SceneObject& parent, std::string name, const Place& place, std::string text, int fontSize,
               TextAlignment alignment, Color color) {
    auto& label = Node(parent, std::move(name), place).AddComponent<Label>();
    label.fontSize = fontSize;
    label.alignment = alignment;
    label.color = color;
    label.SetText(std::move(text));
    return label;
}

Button& TextButton(SceneObject& parent, std::string name, const Place& place, std::string text, Color color,
                   std::function<void()> onClick, int fontSize) {
    SceneObject& o = Panel(parent, std::move(name), place, color).gameObject();
    Caption(o, "label", Filling(), std::move(text), fontSize, TextAlignment::MiddleCenter);
    auto& button = o.AddComponent<Button>();
    // An empty function is not added as a listener, since calling one would throw.
    if (onClick) button.onClick.AddListener(std::move(onClick));
    return button;
}

Button& IconButton(SceneObject& parent, std::string name, const Place& place, std::string symbol,
                   std::string tooltip, Color color, std::function<void()> onClick) {
    Button& button = TextButton(parent, std::move(name), place, std::move(symbol), color, std::move(onClick), 30);
    button.gameObject().AddComponent<Tooltip>().text = std::move(tooltip);
    return button;
}

TextInput& Field(SceneObject& parent, std::string name, const Place& place, std::string placeholder) {
    auto& input = Node(parent, std::move(name), place).AddComponent<TextInput>();
    input.placeholder = std::move(placeholder);
    return input;
}

Slider& Bar(SceneObject& parent, std::string name, const Place& place, float min, float max) {
    auto& slider = Node(parent, std::move(name), place).AddComponent<Slider>();
    slider.SetRange(min, max);
    return slider;
}

// The result is the panel, a child of the layer. To show or hide the dialog, switch the layer, the
// panel's parent: activating the panel alone leaves it hidden.
SceneObject& Dialog(SceneObject& parent, std::string name, glm::vec2 size, std::function<void()> onTap) {
    SceneObject& layer = Panel(parent, std::move(name), Filling(), kShade).gameObject();
    // Added even without onTap, so the layer still takes presses.
    auto& blocker = layer.AddComponent<Button>();
    if (onTap) blocker.onClick.AddListener(std::move(onTap));
    layer.SetActive(false);
    return Panel(layer, "panel", Centered(size), kPanel).gameObject();
}

}  // namespace velvane::UiKit
