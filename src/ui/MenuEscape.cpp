/*
 * Closes one thing per Escape press, trying dialogs, the file picker and the open panel in that
 * order and stopping at the first that is open.
 */
#include "ui/MenuEscape.h"

#include "platform/Input.h"
#include "platform/Services.h"

namespace velvane {

void MenuEscape::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) Back();
}

bool MenuEscape::Back() {
    // Runs backwards because later dialogs lie on top; empty references and inactive dialogs are
    // skipped.
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it)
        if (SceneObject* d = it->Get(); d && d->activeSelf()) {
            d->SetActive(false);
            return true;
        }
    FilePicker& picker = Services::Of(engine()).filePicker;
    if (picker.isOpen()) {
        picker.Cancel();
        return true;
    }
    MainMenu* m = menu.Get();
    if (!m || m->current() == 0) return false;
    const int type = m->current();
    m->TriggerCoroutineOff(type);
    if (panelClosed) panelClosed(type);
    return true;
}

}  // namespace velvane
