/*
 * Turns pointer and key input into calls on the widgets. Press picks a target and stores it in
 * held, Move drags that target, and Release clears it and may click its button. Keyboard focus is
 * separate state: it outlasts the release, and Type and Key act on it until another press or an
 * ending key moves it.
 */
#include "platform/UiPointer.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/UiTree.h"

namespace velvane {
namespace {

float CanvasScale(const SceneObject& o) {
    const Canvas* canvas = o.GetComponentInParent<Canvas>();
    return canvas ? canvas->scaleFactor() : 1.0f;
}

/// Drops the last UTF-8 character.
void DropLastCharacter(std::string& text) {
    if (text.empty()) return;
    // Continuation bytes have the form 10xxxxxx, so the loop steps back to the lead byte. For a
    // final "é" (C3 A9) it goes from A9 to C3 and both bytes are cut.
    size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
}

}  // namespace

bool UiPointerRouter::Press(const glm::vec2& point) {
    SceneObject* target = PressTargetAt(engine, point);
    TextInput* input = target ? target->GetComponent<TextInput>() : nullptr;
    if (focus.Get() != input) Focus(input && input->interactable ? input : nullptr);
    held = target;
    // Set before Drag so that a scroll panel sees no movement on the press itself, while a slider
    // jumps to the pointer at once.
    last = point;
    if (!target) return false;
    if (Button* button = target->GetComponent<Button>()) button->Press();
    Drag(point);
    return true;
}

void UiPointerRouter::Move(const glm::vec2& point) {
    if (held) Drag(point);
    // Updated after Drag, which needs the previous position to find the distance moved.
    last = point;
}

void UiPointerRouter::Drag(const glm::vec2& point) {
    SceneObject& o = *held;
    if (Slider* slider = o.GetComponent<Slider>(); slider && slider->isActiveAndEnabled() && slider->interactable) {
        const UiRect* rect = o.GetComponent<UiRect>();
        const UiBox box = rect->ScreenBox();
        // A box without width counts as the left end. For a box from 100 to 300, a pointer at 150
        // gives t = 0.25, which is 2 on a slider from 0 to 8.
        const float t = box.size().x > 0 ? std::clamp((point.x - box.min.x) / box.size().x, 0.0f, 1.0f) : 0.0f;
        slider->SetValue(slider->minValue() + t * (slider->maxValue() - slider->minValue()));
        return;
    }
    // Dragging up (y grows upwards) shows what lies further down.
    if (ScrollPanel* panel = o.GetComponent<ScrollPanel>(); panel && panel->isActiveAndEnabled() && point.y != last.y)
        panel->ScrollBy((point.y - last.y) / CanvasScale(o));
}

void UiPointerRouter::Release(const glm::vec2& point) {
    SceneObject* target = held.Get();
    // Cleared before the click, so Holding() is already false inside an onClick handler.
    held = nullptr;
    last = point;
    if (!target || !target->activeInHierarchy()) return;
    Button* button = target->GetComponent<Button>();
    if (!button) return;
    const UiRect* rect = target->GetComponent<UiRect>();
    if (rect && rect->ScreenBox().Contains(point)) button->Click();
}

void UiPointerRouter::Focus(TextInput* input) {
    if (TextInput* old = focus.Get(); old && old != input) {
        // The focus is dropped before EndEdit so that its handlers don't find the old field still
        // focused.
        focus = nullptr;
        old->EndEdit();
    }
    focus = input;
}

bool UiPointerRouter::Type(std::string_view text) {
    TextInput* input = focus.Get();
    if (!input || !input->isActiveAndEnabled() || !input->interactable) return false;
    // The joined text is filtered as a whole, so a second decimal separator is dropped. The result
    // is true even if no character was kept.
    input->SetText(input->text() + std::string(text));
    return true;
}

bool UiPointerRouter::Key(KeyCode key) {
    TextInput* input = focus.Get();
    if (!input || !input->isActiveAndEnabled()) return false;
    switch (key) {
        case KeyCode::Backspace: {
            std::string text = input->text();
            DropLastCharacter(text);
            input->SetText(text);
            return true;
        }
        case KeyCode::Return:
        // Both keys end the edit through Focus, so Escape also keeps the typed text and raises
        // onEndEdit.
        case KeyCode::Escape: Focus(nullptr); return true;
        default: return false;
    }
}

}  // namespace velvane
