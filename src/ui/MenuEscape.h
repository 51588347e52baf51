#pragma once
// Escape (a phone's back button) on the menu: closes the topmost open dialog, else an open file
// picker, else slides the open panel back; only on the bare main menu does it do nothing.
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "ui/MainMenu.h"

namespace velvane {

class MenuEscape : public Component {
public:
    /// The dialogs, lowest first (later ones are drawn over earlier ones).
    std::vector<Ref<SceneObject>> dialogs;
    Ref<MainMenu> menu;
    /// Called when a panel slides back (the panel's type), e.g. to hide what it showed.
    std::function<void(int)> panelClosed;

    /// What one Escape does; false when there was nothing to close.
    bool Back();

protected:
    void Update() override;
};

}  // namespace velvane
