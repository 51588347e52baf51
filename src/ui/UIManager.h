#pragma once
// Shows and hides the sensitivity controls of the settings screen.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace velvane {

class UIManager : public Component {
public:
    Ref<SceneObject> Ctrl;

    void RunSenUI() {
        if (Ctrl) Ctrl->SetActive(true);
    }
    void RestoreSenUI() {
        if (Ctrl) Ctrl->SetActive(false);
    }
};

}  // namespace velvane
