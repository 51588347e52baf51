#pragma once
// Autosave of the level being edited: after 30 s of editing since the last copy, and before a
// test play, the level is written to its recovery file (RecoveryFile.h). When the editor opens
// a level whose recovery copy is newer than the saved file, it offers the copy: restore it
// (the editor then holds it, unsaved) or discard it.
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Signal.h"
#include "platform/Ui.h"

namespace velvane {

class Editor1;

class EditorAutosave : public Component {
public:
    static constexpr float kInterval = 30.0f;  // seconds of editing between two copies

    Ref<Editor1> editor;
    Ref<SceneObject> offerWindow;  // the offer to restore, shown when a newer copy is found
    Ref<Label> offerText;

    /// Writes the recovery copy now, when the level holds edits its file does not (nothing for
    /// a level without a file path yet). Returns whether it wrote; a failure is logged and
    /// loses nothing.
    bool WriteNow();
    /// Shows the offer when the level's recovery copy is newer than its file.
    bool CheckForCopy();
    /// Takes the recovery copy into the editor.
    bool Restore();
    /// Removes the recovery copy (the level maker asked for it) and closes the offer.
    void Discard();
    bool Offering() const { return offerWindow && offerWindow->activeSelf(); }

protected:
    void Start() override;
    void Update() override;

private:
    void CloseOffer();
    std::uint64_t writtenRevision = 0;
    float editing = 0;
    std::string checkedPath;
    std::string savedPath;
    Subscription saved;
};

}  // namespace velvane
