/*
 * Computes the geometry and state changes of the widgets. Rectangles are worked out on each call
 * by walking up the scene to the nearest UiRect or Canvas, then multiplied by the canvas scale for
 * comparison with the pointer. Label text passes through the colour markup parser into runs, which
 * PlainText joins again. Controls clean a value first, store it next and raise their event last,
 * so a handler already reads the new state.
 */
#include "platform/Ui.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/MathUtil.h"
#include "platform/Services.h"

namespace velvane {

// --- Layout ----------------------------------------------------------------------------------

float Canvas::scaleFactor() const {
    const ScreenState& s = Services::Of(engine()).screen;
    // A zero or negative dimension would break the logarithms below, so the scale falls back to 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || s.width <= 0 || s.height <= 0) return 1.0f;
    const float w = std::log2(float(s.width) / referenceResolution.x);
    const float h = std::log2(float(s.height) / referenceResolution.y);
    // Blending logarithms makes doubling one side and halving the other cancel out. With a
    // 1280x720 reference, a 2560x720 screen and a match of 0.5, w is 1 and h is 0, giving 2^0.5,
    // about 1.41.
    return std::exp2(LerpUnclamped(w, h, Clamp01(matchWidthOrHeight)));
}

glm::vec2 Canvas::size() const {
    const ScreenState& s = Services::Of(engine()).screen;
    return glm::vec2(float(s.width), float(s.height)) / scaleFactor();
}

UiBox UiRect::ParentBox() const {
    // Ancestors with neither component are skipped. The canvas is tested first, so an object
    // carrying both counts as the canvas.
    for (const SceneObject* p = gameObject().parent(); p; p = p->parent()) {
        if (const Canvas* c = p->GetComponent<Canvas>()) return {{0, 0}, c->size()};
        if (const UiRect* r = p->GetComponent<UiRect>()) return r->CanvasBox();
    }
    // With no canvas or rectangle above, one layout unit is one pixel, which agrees with the scale
    // of 1 that ScreenBox uses then.
    const ScreenState& s = Services::Of(engine()).screen;
    return {{0, 0}, {float(s.width), float(s.height)}};
}

UiBox UiRect::CanvasBox() const {
    if (const Canvas* c = GetComponent<Canvas>()) return {{0, 0}, c->size()};
    const UiBox parent = ParentBox();
    // In a 400x300 parent with the default anchors, pivot and sizeDelta, the reference point is
    // (200, 150), the size 100x100 and the box runs from (150, 100) to (250, 200). Anchors that
    // lie apart make the size follow the parent.
    const glm::vec2 reference = parent.min + parent.size() * (anchorMin + (anchorMax - anchorMin) * pivot);
    const glm::vec2 s = parent.size() * (anchorMax - anchorMin) + sizeDelta;
    const glm::vec2 min = reference + anchoredPosition - s * pivot;
    return {min, min + s};
}

UiBox UiRect::ScreenBox() const {
    const Canvas* canvas = GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const UiBox b = CanvasBox();
    return {b.min * scale, b.max * scale};
}

// Inverts the size formula of CanvasBox: in a parent 400 wide with anchors at 0 and 1, a width of
// 300 stores a sizeDelta of -100.
void UiRect::SetSize(const glm::vec2& s) { sizeDelta = s - ParentBox().size() * (anchorMax - anchorMin); }

void UiRect::UpdateHover(const glm::vec2& pointer) {
    const bool now = ScreenBox().Contains(pointer);
    if (now == isHovered) return;
    // Set before the event so that a handler calling hovered() sees the new state.
    isHovered = now;
    if (now) pointerEnter.Invoke();
    else pointerLeave.Invoke();
}

void UiRect::OnEnable() { Services::Of(engine()).AddUiRect(this); }

void UiRect::OnDisable() {
    Services::Of(engine()).RemoveUiRect(this);
    if (isHovered) {
        isHovered = false;
        pointerLeave.Invoke();
    }
}

// --- Labels ----------------------------------------------------------------------------------

std::vector<TextRun> ParseColorMarkup(std::string_view text, const Color& base) {
    constexpr std::string_view open = "<color=", close = "</color>";
    struct Token {
        enum Kind { Text, Open, Close } kind;
        std::string_view raw;
        Color color;
        bool paired = false;
    };
    // The first pass cuts the text into tokens, the second pairs the tags and the third emits
    // runs. Pairing needs the whole list, because an opening tag can't be judged until its closing
    // tag is found.
    std::vector<Token> tokens;
    size_t textStart = 0;
    auto flushText = [&](size_t end) {
        if (end > textStart) tokens.push_back({Token::Text, text.substr(textStart, end - textStart), {}});
    };
    for (size_t i = 0; i < text.size();) {
        if (text.substr(i).starts_with(close)) {
            flushText(i);
            tokens.push_back({Token::Close, text.substr(i, close.size()), {}});
            textStart = i += close.size();
            continue;
        }
        if (text.substr(i).starts_with(open)) {
            const size_t end = text.find('>', i);
            const std::optional<Color> c =
                end == std::string_view::npos ? std::nullopt : ParseHex(text.substr(i + open.size(), end - i - open.size()));
            // A tag without '>' or with an unreadable colour falls through to the single step
            // below and so remains ordinary text.
            if (c) {
                flushText(i);
                tokens.push_back({Token::Open, text.substr(i, end + 1 - i), *c});
                textStart = i = end + 1;
                continue;
            }
        }
        ++i;
    }
    flushText(text.size());

    std::vector<size_t> openTags;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Open) openTags.push_back(i);
        else if (tokens[i].kind == Token::Close && !openTags.empty()) {
            // A closing tag pairs with the nearest open one. In
            // "<color=#FF0000>a<color=#00FF00>b</color>" the second opening tag is paired, while
            // the first stays visible in the base colour.
            tokens[i].paired = tokens[openTags.back()].paired = true;
            openTags.pop_back();
        }
    }

    std::vector<TextRun> runs;
    // The base colour is never popped, since a paired closing tag always follows the push of its
    // opening tag.
    std::vector<Color> colors{base};
    auto emit = [&](std::string_view s) {
        if (s.empty()) return;
        if (!runs.empty() && runs.back().color == colors.back()) runs.back().text += s;
        else runs.push_back({std::string(s), colors.back()});
    };
    for (const Token& t : tokens) {
        if (t.kind == Token::Text || !t.paired) emit(t.raw);
        else if (t.kind == Token::Open) colors.push_back(t.color);
        else colors.pop_back();
    }
    return runs;
}

std::vector<TextRun> Label::Runs() const {
    if (!richText) return content.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{content, color}};
    return ParseColorMarkup(content, color);
}

namespace {
std::string& LabelFont() {
    // Created on first use, so the name can be set or read even while other statics are being
    // initialised.
    static std::string file;
    return file;
}
}  // namespace

void SetLabelFontFile(std::string file) { LabelFont() = std::move(file); }
const std::string& LabelFontFile() { return LabelFont(); }

std::string Label::PlainText() const {
    std::string out;
    for (const TextRun& r : Runs()) out += r.text;
    return out;
}

// --- Controls --------------------------------------------------------------------------------

bool Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    onClick.Invoke();
    return true;
}

bool Button::Press() {
    if (!interactable || !isActiveAndEnabled()) return false;
    onPress.Invoke();
    return true;
}

// Every non-finite input gives 0, so positive infinity empties the bar instead of filling it.
void Image::SetFillAmount(float f) { fill = std::isfinite(f) ? Clamp01(f) : 0.0f; }

float Slider::Constrain(float v) const {
    if (!std::isfinite(v)) v = lo;
    // Ordering the bounds here lets a slider run backwards, with lo above hi.
    v = Clamp(v, std::min(lo, hi), std::max(lo, hi));
    return wholeNumbers ? RoundHalfEven(v) : v;
}

// The equal-bounds case avoids dividing by zero. A reversed range works too: from 10 to 0, a value
// of 2.5 gives 0.75.
float Slider::normalizedValue() const { return hi == lo ? 0.0f : (current - lo) / (hi - lo); }

void Slider::SetValue(float v) {
    const float c = Constrain(v);
    // The comparison uses the constrained value, so setting 5 on a 0 to 1 slider already at 1
    // raises nothing.
    if (c == current) return;
    current = c;
    onValueChanged.Invoke(current);
}

void Slider::SetValueWithoutNotify(float v) { current = Constrain(v); }

void Slider::SetRange(float min, float max) {
    lo = min;
    hi = max;
    // Both bounds must be in place before the value is constrained again. A value of 0.8 moved to
    // the range 2 to 5 becomes 2 and notifies.
    SetValue(current);
}

std::string FilterText(std::string_view text, ContentType type) {
    if (type == ContentType::Standard) return std::string(text);
    std::string out;
    bool separator = false;
    for (char c : text) {
        // The minus sign is judged against the output, not the input: "ab-5" gives "-5", but "5-3"
        // gives "53". The cast is needed because isdigit is undefined for negative char values.
        const bool keep = std::isdigit(static_cast<unsigned char>(c)) || (c == '-' && out.empty()) ||
                          (type == ContentType::DecimalNumber && (c == '.' || c == ',') && !separator);
        if (!keep) continue;
        // Point and comma share one allowance, so "1.5,2" becomes "1.52".
        separator = separator || c == '.' || c == ',';
        out += c;
    }
    return out;
}

void TextInput::SetText(std::string_view t) {
    // Filtering into a separate string first keeps the comparison fair and lets the argument be a
    // view of the current content.
    std::string filtered = FilterText(t, contentType);
    if (filtered == content) return;
    content = std::move(filtered);
    onValueChanged.Invoke(content);
}

void TextInput::EndEdit() { onEndEdit.Invoke(content); }

void TextInput::Submit(std::string_view t) {
    if (!interactable || !isActiveAndEnabled()) return;
    SetText(t);
    // Raised even when SetText changed nothing, and after any onValueChanged.
    EndEdit();
}

float ScrollPanel::Overflow() const {
    const UiRect* view = GetComponent<UiRect>();
    if (!content || !view) return 0.0f;
    return std::max(0.0f, content->size().y - view->size().y);
}

void ScrollPanel::SetVerticalNormalizedPosition(float v) {
    vertical = std::isfinite(v) ? Clamp01(v) : 1.0f;
    // As y runs up, a larger offset lifts the content and reveals its lower part. With 300 units
    // of overflow, position 0.25 gives an offset of 225.
    if (content) content->anchoredPosition.y = (1.0f - vertical) * Overflow();
}

void ScrollPanel::ScrollBy(float units) {
    const float overflow = Overflow();
    // Content that fits has no overflow to divide by and stays put. With an overflow of 300,
    // scrolling by 30 lowers the position by 0.1.
    if (overflow > 0) SetVerticalNormalizedPosition(vertical - units / overflow);
}

}  // namespace velvane
