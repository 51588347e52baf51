#pragma once
// User-interface widgets, kept as components in the scene. The window backend draws them and
// feeds clicks, typing and drags into them; headless nothing is drawn, but widgets can be found by
// object name (FindWidget), clicked (Button::Click) and read.
//
// Layout follows anchored rectangles: a UiRect sits in its parent's rectangle (or the canvas),
// between anchorMin and anchorMax (fractions of the parent), grown by sizeDelta, its pivot placed
// at anchoredPosition from the anchors' reference point. Units are layout units of the Canvas; y
// runs up, (0, 0) is the bottom left.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Ref.h"
#include "platform/Signal.h"

namespace velvane {

class Texture;

/// A widget's event. Subscribe() returns a Subscription to keep, as with any Signal; AddListener()
/// keeps the handler as long as the widget lives (scene wiring). A copied widget starts with none.
template <typename... Args>
class UiEvent {
public:
    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) { return *this; }

    [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> h) { return signal.Subscribe(std::move(h)); }
    void AddListener(std::function<void(Args...)> h) { listeners.push_back(signal.Subscribe(std::move(h))); }
    void RemoveAllListeners() { listeners.clear(); }
    void Invoke(Args... args) { signal.Invoke(args...); }
    size_t Count() const { return signal.Count(); }

private:
    Signal<Args...> signal;
    std::vector<Subscription> listeners;
};

struct UiBox {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 size() const { return max - min; }
    bool Contains(const glm::vec2& p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
};

/// The root of a user interface: scales layout units to the screen so that the reference
/// resolution fits, matching width (0), height (1) or a blend.
class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.0f;
    int sortingOrder = 0;

    /// Screen pixels per layout unit.
    float scaleFactor() const;
    /// The canvas in layout units.
    glm::vec2 size() const;
};

class UiRect : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
    glm::vec2 pivot{0.5f};

    /// The rectangle in canvas layout units.
    UiBox CanvasBox() const;
    /// The rectangle in screen pixels (what pointer positions are compared with).
    UiBox ScreenBox() const;
    glm::vec2 size() const { return CanvasBox().size(); }
    /// Keeps the anchors and pivot, sets sizeDelta so the rectangle gets this size.
    void SetSize(const glm::vec2& s);

    /// The pointer came over / left the rectangle (checked at the start of every frame; a rect
    /// that goes away while hovered also reports leaving).
    UiEvent<> pointerEnter;
    UiEvent<> pointerLeave;
    bool hovered() const { return isHovered; }
    /// Called by the services with the pointer's screen position.
    void UpdateHover(const glm::vec2& pointer);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    UiBox ParentBox() const;
    bool isHovered = false;
};

struct TextRun {
    std::string text;
    Color color;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

/// Splits `<color=#RRGGBB>` / `<color=#RRGGBBAA>` … `</color>` markup (nestable) into runs of one
/// colour; text outside every tag takes `base`. Tags that do not pair up, and tags with a colour
/// that is not such a hex code, stay in the text as written. Adjacent runs of one colour merge.
std::vector<TextRun> ParseColorMarkup(std::string_view text, const Color& base);

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};

class Label : public Component {
public:
    int fontSize = 14;
    TextAlignment alignment = TextAlignment::UpperLeft;
    Color color = Color::white;
    bool richText = true;  // read colour markup
    /// A rim drawn around every glyph, `outlineSize` layout units wide (0: none), so the text
    /// stays readable over any picture; and a drop shadow `shadowOffset` units down and right.
    Color outline{0, 0, 0, 1};
    float outlineSize = 0.0f;
    float shadowOffset = 0.0f;

    void SetText(std::string t) { content = std::move(t); }
    const std::string& text() const { return content; }
    /// The text as shown, markup removed.
    std::string PlainText() const;
    std::vector<TextRun> Runs() const;

private:
    std::string content;
};

class Button : public Component {
public:
    bool interactable = true;
    UiEvent<> onClick;
    /// The pointer went down on the button (a click follows when it is released over it).
    UiEvent<> onPress;
    /// A click: raises onClick when interactable and active; returns whether it did.
    bool Click();
    /// A press: raises onPress when interactable and active; returns whether it did.
    bool Press();
};

/// The name of a control that shows no words (an icon button): drawn as its tooltip while the
/// pointer is over it, and what scripts and tests tap it by.
class Tooltip : public Component {
public:
    std::string text;
};

class Image : public Component {
public:
    Color color = Color::white;
    std::shared_ptr<Texture> sprite;  // null: a plain colour rectangle

    float fillAmount() const { return fill; }
    /// Clamped to 0..1 (the part of the image drawn, for bars).
    void SetFillAmount(float f);

private:
    float fill = 1.0f;
};

class Slider : public Component {
public:
    bool interactable = true;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;

    float minValue() const { return lo; }
    float maxValue() const { return hi; }
    float value() const { return current; }
    float normalizedValue() const;
    /// Clamped to the range (and rounded with wholeNumbers); raises onValueChanged when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// The value is kept inside the new range (notifying when that moves it).
    void SetRange(float min, float max);

private:
    float Constrain(float v) const;
    float lo = 0.0f;
    float hi = 1.0f;
    float current = 0.0f;
};

enum class ContentType { Standard, IntegerNumber, DecimalNumber };

/// Keeps the characters of `text` that the content type allows: integers take digits and a
/// leading '-'; decimals also one '.' or ','.
std::string FilterText(std::string_view text, ContentType type);

class TextInput : public Component {
public:
    bool interactable = true;
    ContentType contentType = ContentType::Standard;
    std::string placeholder;
    /// A secret (a password): shown as dots, never as typed.
    bool masked = false;
    UiEvent<const std::string&> onValueChanged;
    /// Editing finished (enter, focus lost).
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return content; }
    /// Filtered by the content type; raises onValueChanged when the text changed.
    void SetText(std::string_view t);
    void SetTextWithoutNotify(std::string_view t) { content = FilterText(t, contentType); }
    /// Ends an edit: raises onEndEdit with the text.
    void EndEdit();
    /// Types a whole entry as a user would (tests, headless): SetText, then EndEdit.
    void Submit(std::string_view t);

private:
    std::string content;
};

/// A scrolled view on its `content` rectangle (anchored at the top of the view).
class ScrollPanel : public Component {
public:
    Ref<UiRect> content;

    /// 1 shows the top of the content, 0 its bottom.
    float verticalNormalizedPosition() const { return vertical; }
    void SetVerticalNormalizedPosition(float v);
    void ScrollToTop() { SetVerticalNormalizedPosition(1.0f); }
    /// Scrolls by layout units (positive: further down the content).
    void ScrollBy(float units);

private:
    float Overflow() const;
    float vertical = 1.0f;
};

/// The font file the window draws labels in (the game's bundled font, set by its scenes); empty
/// until set, when the window takes the system's.
void SetLabelFontFile(std::string file);
const std::string& LabelFontFile();

/// The widget of type T on the live object of that name in the current engine, or null.
template <typename T>
T* FindWidget(std::string_view objectName) {
    SceneObject* o = Engine::Current().Find(objectName);
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace velvane
