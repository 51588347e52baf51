/*
 * Runs one verification at a time and keeps the badge, the row highlight and the row note in step
 * with a single stored outcome. Verify records the revision and digest of the level it hands over,
 * Update polls the job until an outcome arrives, and Show puts that outcome on screen. The change
 * subscription compares the editor with the recorded revision and digest and drops an outcome or a
 * run that no longer matches. A temporary folder is made only when the saved file does not hold
 * the level as it stands.
 */
#include "editor/EditorVerification.h"

#include <unistd.h>

#include <system_error>

#include "editor/EditedLevel.h"
#include "editor/Editor1.h"
#include "core/MainValues.h"
#include "editor/EditorCameraManager.h"
#include "level/LevelDigest.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Temporaries.h"
#include "ui/VerifyResults.h"

namespace velvane {

namespace {
constexpr float kHighlightHeight = 0.045f;  // over the tiles, under the hover highlight
}

void EditorVerification::Start() {
    if (Editor1* e = editor.Get())
        changes = e->changed.Subscribe([this] {
            const Editor1* ed = editor.Get();
            // With no job running and no outcome shown there is nothing to take back, so the
            // costlier digest comparison is skipped.
            if (!ed || (!job.Running() && !shown)) return;
            // A new level handed over clears the history back to revision 0: for a level
            // verified unedited only its texts can tell.
            if (ed->history.Revision() != revision || (revision == 0 && LevelAsSaved(*ed).Digest() != digest)) LevelChanged();
        });
    Show(std::nullopt);
}

void EditorVerification::Update() {
    // Tried again every frame until the level has been read, which may be after Start.
    if (!keptLookedUp) ShowKeptOutcome();
    if (!job.Running()) return;
    if (std::optional<VerifyOutcome> outcome = job.Poll(view)) {
        RemoveLevelFile();
        // The badge text is read before the outcome is moved into Show.
        if (Editor1* e = editor.Get()) e->Say("Verified: " + outcome->Badge());
        Show(std::move(outcome));
    }
}

void EditorVerification::ShowKeptOutcome() {
    const Editor1* e = editor.Get();
    const LevelDecompiler* level = e ? e->ld.Get() : nullptr;
    if (!level || level->levelHeader.empty()) return;  // no level read yet (or a new one)
    // Set before the checks below, so the lookup happens once: a level that has unsaved edits at
    // this moment does not get its kept outcome later.
    keptLookedUp = true;
    if (e->history.Unsaved() || job.Running()) return;
    digest = LevelDigest(level->levelHeader, level->levelEvents, level->levelData);
    revision = e->history.Revision();
    Show(VerifyResults::Get(digest));
}

void EditorVerification::Verify() {
    Editor1* e = editor.Get();
    if (!e) return;
    e->CommitStep();
    if (!e->HasAnyGround()) {
        e->Say("Nothing to verify: the level has no ground yet.");
        return;
    }
    // Pressing the button again replaces the run under way; the job is stopped before its level
    // file is deleted.
    job.Cancel();
    RemoveLevelFile();
    Show(std::nullopt);
    revision = e->history.Revision();
    // The saved file when it holds the level, so the outcome is kept for that file exactly;
    // else the level as a save would write it, in a file of its own.
    std::string file = GlobalValues::MainValues::levelPath;
    const LevelDecompiler* saved = e->ld.Get();
    if (saved && !e->history.Unsaved() && !saved->levelHeader.empty() && Files::Exists(file)) {
        digest = LevelDigest(saved->levelHeader, saved->levelEvents, saved->levelData);
    } else {
        const EditedLevel level = LevelAsSaved(*e);
        digest = level.Digest();
        // On failure WriteLevel has already told the user and cleaned up.
        if (!WriteLevel(level)) return;
        file = folder + "/level";
    }
    if (!job.Start(file, digest)) {
        RemoveLevelFile();
        e->Say("This program cannot verify levels.");
        return;
    }
    view.ShowProgress({});
    e->Say("Verifying the level...");
}

bool EditorVerification::WriteLevel(const EditedLevel& level) {
    try {
        const Temporaries::Created made = Temporaries::NewFolder(Files::DataFolder() / "verify");
        // Stored before the level is written, so that if Write throws, the catch block finds the
        // folder and removes it.
        folder = made.path.string();
        folderLock = made.fd;
        LevelFile::Write((made.path / "level").string(), level.Encode());
        return true;
    } catch (const std::exception& ex) {
        RemoveLevelFile();
        if (Editor1* e = editor.Get()) e->Say(std::string("Cannot verify: ") + ex.what());
        return false;
    }
}

void EditorVerification::LevelChanged() {
    if (job.Running()) {
        job.Cancel();
        RemoveLevelFile();
        if (Editor1* e = editor.Get()) e->Say("Verifying stopped: the level changed.");
    }
    if (SceneObject* b = view.bar.Get()) b->SetActive(false);
    Show(std::nullopt);
}

// The stored outcome is set only here, so the badge and the highlight cannot disagree. An empty
// outcome hides the highlight.
void EditorVerification::Show(std::optional<VerifyOutcome> outcome) {
    shown = std::move(outcome);
    view.ShowOutcome(shown);
    SceneObject* highlight = blockedRow.Get();
    if (!highlight) return;
    const bool blocked = shown && shown->kind == VerifyOutcome::Kind::blocked;
    highlight->SetActive(blocked);
    // Column 2 is the middle of columns 0 to 4, and z is the row number: row 12 puts the highlight
    // at z 12.
    if (blocked) highlight->transform.localPosition = {2.0f, kHighlightHeight, float(shown->row)};
}

void EditorVerification::GoToRow() {
    // The kinds that pass this check name a row, though only a blocked one is highlighted.
    if (!shown || shown->kind == VerifyOutcome::Kind::beatable || shown->kind == VerifyOutcome::Kind::failed) return;
    if (EditorCameraManager* c = camera.Get()) c->GoToRow(shown->row);
}

std::string EditorVerification::RowNote(int y) const {
    if (!shown || shown->kind != VerifyOutcome::Kind::blocked || shown->row != y) return "";
    return "No steering gets past this row";
}

// An empty folder name means the saved file is in use, and that one must stay, so nothing is
// deleted. The descriptor is held until the folder is gone. Both members are reset, so calling
// this again does nothing, and a failed removal is only logged.
void EditorVerification::RemoveLevelFile() {
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        if (ec) Log::Warning("cannot remove " + folder + ": " + ec.message());
    }
    if (folderLock >= 0) ::close(folderLock);
    folder.clear();
    folderLock = -1;
}

void EditorVerification::OnDestroy() {
    job.Cancel();
    RemoveLevelFile();
}

}  // namespace velvane
