/*
 * Compares the typed code with the one Awake read from the settings, and loads scene 1 on an exact
 * match.
 */
#include "ui/PassWord.h"

#include "platform/Engine.h"
#include "platform/Settings.h"

namespace velvane {

void PassWord::Awake() { rightpassword = Settings::GetString("AccessCode", kDefaultCode); }

void PassWord::Enter() {
    if (password == rightpassword) engine().LoadScene(1);
}

}  // namespace velvane
