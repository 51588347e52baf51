#pragma once
// The pointer and the keyboard on the interface without a window: what the window backend does
// through Dear ImGui, done on the widgets themselves. A press lands on the topmost widget that
// takes presses under the pointer (UiTree.h); a button clicks when the pointer is released over
// it; a slider follows the pointer while held; a scroll panel scrolls with a drag; a text field
// takes the keyboard focus, and a press anywhere else ends its edit. Typed text and the editing
// keys go to the focused field.
//
//   UiPointerRouter router(engine);
//   if (!router.Press(point)) { /* no widget there: the press is the game's */ }
//   router.Release(point);
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/Input.h"
#include "platform/Ref.h"
#include "platform/Ui.h"

namespace velvane {

class Engine;

class UiPointerRouter {
public:
    explicit UiPointerRouter(Engine& engine) : engine(engine) {}

    /// The pointer went down at `point` (screen pixels, y up); true when a widget took the press.
    bool Press(const glm::vec2& point);
    /// The pointer moved (drags the slider or scroll panel being held).
    void Move(const glm::vec2& point);
    /// The pointer went up: a held button clicks when the pointer is still over it.
    void Release(const glm::vec2& point);
    /// A press went to a widget and has not been released.
    bool Holding() const { return bool(held); }

    TextInput* focused() const { return focus.Get(); }
    /// Adds text to the focused field (false when none has the focus).
    bool Type(std::string_view text);
    /// An editing key for the focused field: Backspace drops the last character, Return ends the
    /// edit, Escape leaves the field. False, with nothing done, for other keys or without focus.
    bool Key(KeyCode key);

private:
    void Focus(TextInput* input);
    void Drag(const glm::vec2& point);

    Engine& engine;
    Ref<SceneObject> held;
    Ref<TextInput> focus;
    glm::vec2 last{0.0f};
};

}  // namespace velvane
