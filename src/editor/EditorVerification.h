#pragma once
// Verifying the level being edited, from the settings window: the level as it stands (its saved
// file, or with unsaved edits what a save would write) goes to the verifier in a process of its own (ui/VerifyJob.h);
// a progress bar runs meanwhile; the outcome shows as a badge, a row that cannot be passed is
// highlighted across the grid, and the outcome is kept for the level's digest, so the library
// shows it once the level is saved as it was verified. An edit stops a verification under way
// and takes a shown outcome away (it held for the level before the edit); so does leaving the
// editor. A level opened as verified shows its kept outcome.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Signal.h"
#include "ui/VerifyJob.h"

namespace velvane {

class Editor1;
class EditorCameraManager;
struct EditedLevel;

class EditorVerification : public Component {
public:
    Ref<Editor1> editor;
    Ref<EditorCameraManager> camera;  // the badge brings the highlighted row into view
    VerifyView view;
    Ref<SceneObject> blockedRow;      // the highlight across the row that cannot be passed

    /// The "Verify" button: starts verifying the level as it stands.
    void Verify();
    /// The badge: scrolls to the row the outcome names, if any.
    void GoToRow();

    bool Running() const { return job.Running(); }
    /// The outcome shown, while it holds for the level.
    const std::optional<VerifyOutcome>& outcome() const { return shown; }
    /// For the status line over row `y`: what the outcome says of it (empty: nothing).
    std::string RowNote(int y) const;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool WriteLevel(const EditedLevel& level);
    void RemoveLevelFile();
    void Show(std::optional<VerifyOutcome> outcome);
    void LevelChanged();
    void ShowKeptOutcome();

    VerifyJob job;
    std::optional<VerifyOutcome> shown;
    std::string digest;               // of the level verified or shown
    std::uint64_t revision = 0;       // the editor's history then
    std::string folder;               // the level file's temporary folder, while verifying
    int folderLock = -1;
    bool keptLookedUp = false;
    Subscription changes;
};

}  // namespace velvane
