#pragma once
// The commands of a UI script (`velvane --ui-script FILE`), kept in one table: the program
// registers the built-in ones, and a scene may add its own for as long as it lives (a
// Registration kept by one of its components). A command gets the driver, which moves the
// pointer, presses keys, types and runs frames the way a person's input reaches the game,
// headless or in a window.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/KeyNames.h"

namespace velvane {

class Engine;
class SceneObject;

/// A script line that cannot be carried out; the message says why (the runner adds the line).
struct UiScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class UiScriptDriver {
public:
    virtual ~UiScriptDriver() = default;
    virtual Engine& engine() = 0;
    /// Frames per second of game time (every frame is one fixed step).
    virtual float fps() const = 0;
    /// The pointer to a point of the screen (pixels, y up).
    virtual void MovePointer(const glm::vec2& screen) = 0;
    virtual void SetPointerDown(bool down) = 0;
    virtual glm::vec2 pointer() const = 0;
    /// A key pressed and released (with its modifiers held meanwhile).
    virtual void PressKey(const KeyChord& chord) = 0;
    /// Text into the focused field; throws UiScriptError when no field has the focus.
    virtual void TypeText(std::string_view text) = 0;
    /// Runs `count` frames; false once the game has ended (the window closed, or it quit).
    virtual bool Frames(int count) = 0;
    /// The last frame as a PNG file; throws UiScriptError when there is no window or it fails.
    virtual void Screenshot(const std::string& path) = 0;
};

/// A command's words after its name (quotes removed).
using UiScriptCommand = std::function<void(UiScriptDriver&, const std::vector<std::string>& args)>;

namespace UiScriptCommands {

/// Keeps a command registered while it lives; a copy holds nothing.
class Registration {
public:
    Registration() = default;
    explicit Registration(unsigned id) : id(id) {}
    Registration(Registration&& o) noexcept : id(o.id) { o.id = 0; }
    Registration& operator=(Registration&& o) noexcept;
    Registration(const Registration&) {}
    Registration& operator=(const Registration&) { return *this; }
    ~Registration();

private:
    unsigned id = 0;
};

/// Registers `name` (the latest registration of a name wins while it lives).
[[nodiscard]] Registration Add(std::string name, UiScriptCommand command);
/// The command of that name, or null.
const UiScriptCommand* Find(std::string_view name);
/// Every registered name, sorted (for messages).
std::vector<std::string> Names();

}  // namespace UiScriptCommands
}  // namespace velvane
