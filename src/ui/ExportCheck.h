#pragma once
// The library's check before export: a level is verified before it is shared. One verified
// beatable since its last change goes straight on to the file picker. Otherwise a dialog opens
// with a progress bar while the verifier runs (in a process of its own), then its badge: a
// beatable level goes on to the picker, one that is not waits for "Export anyway" or "Cancel".
// Cancelling, closing the dialog or leaving the menu stops the verification. The outcome is
// kept for the level (its entry shows the badge) however the dialog ends. A program that
// cannot verify exports as before.
#include <functional>
#include <optional>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "ui/LevelCapsule.h"
#include "ui/VerifyJob.h"

namespace velvane {

class MenuLevelDisplay;

class ExportCheck : public Component {
public:
    Ref<SceneObject> dialog;        // the dialog's layer
    VerifyView view;
    Ref<SceneObject> exportAnyway;  // the button, shown with an outcome that is no "Beatable"

    /// Checks `level` (listed by `entry`), then calls `proceed` for the export.
    void Check(const LevelCapsule& level, MenuLevelDisplay* entry, std::function<void()> proceed);
    /// "Export anyway".
    void Proceed();
    /// "Cancel".
    void Cancel();

protected:
    void Update() override;

private:
    void Ended(const VerifyOutcome& outcome);
    void Close();

    VerifyJob job;
    Ref<MenuLevelDisplay> listed;
    std::function<void()> next;
};

}  // namespace velvane
