#pragma once
// The access-code screen: the right code opens the play scene straight away, with the level last
// chosen (or the one the play scene plays without a path). The code is a stored setting
// ("AccessCode"), with the game's built-in code as its default; it is never logged or shown.
#include <string>

#include "platform/Component.h"

namespace velvane {

class PassWord : public Component {
public:
    static constexpr const char* kDefaultCode = "mero90817263";

    std::string password;       // as typed
    std::string rightpassword;  // the access code, read from the settings at creation

    void EnterPassword(const std::string& input) { password = input; }
    /// Loads scene 1 when the typed code is right; nothing otherwise.
    void Enter();

protected:
    void Awake() override;
};

}  // namespace velvane
