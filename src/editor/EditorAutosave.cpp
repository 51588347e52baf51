/*
 * Keeps a recovery copy of the edited level beside its normal saves. Update compares the current
 * path with the last one checked, offers a newer copy if it finds one, and otherwise counts
 * editing time until WriteNow is due. The history's revision number ties the parts together:
 * writing, saving and restoring each record it in writtenRevision, and Update stays idle while it
 * has not moved. An open offer blocks the editor until Restore or Discard ends in CloseOffer.
 */
#include "editor/EditorAutosave.h"

#include <exception>

#include "core/MainValues.h"
#include "editor/EditedLevel.h"
#include "editor/Editor1.h"
#include "editor/RecoveryFile.h"
#include "level/LevelEvents.h"
#include "level/LevelHeader.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace velvane {

using GlobalValues::MainValues;

namespace {

// These three values of the path are markers for a level with no file, so there is nothing to put
// a copy beside or compare one with.
bool HasFilePath(const std::string& path) { return path != "null" && path != "new" && path != "new_fanmade"; }

}  // namespace

void EditorAutosave::Start() {
    Editor1* e = editor.Get();
    if (!e || !e->ld) return;
    // A save makes the copies of the old and the new path stale.
    saved = e->ld->saved.Subscribe([this](const std::string& path) {
        // After opening a and saving as b, savedPath is still a: the copy of b goes first, then
        // that of a. Setting checkedPath to b keeps Update from treating the new path as a freshly
        // opened level.
        RecoveryFile::Remove(path);
        if (!savedPath.empty() && savedPath != path) RecoveryFile::Remove(savedPath);
        savedPath = path;
        checkedPath = path;
        if (Editor1* ed = editor.Get()) writtenRevision = ed->history.Revision();
        editing = 0;
    });
}

void EditorAutosave::Update() {
    Editor1* e = editor.Get();
    if (!e) return;
    // The level may arrive later (a browsed file) or be renamed (save as): check each path once.
    if (MainValues::levelPath != checkedPath) {
        checkedPath = MainValues::levelPath;
        savedPath = checkedPath;
        CheckForCopy();
    }
    // Waiting while the offer is open keeps the timer from overwriting the very copy being
    // offered.
    if (e->history.Revision() == writtenRevision || Offering()) return;
    editing += Time::UnscaledDeltaTime();
    if (editing >= kInterval) WriteNow();
}

bool EditorAutosave::WriteNow() {
    Editor1* e = editor.Get();
    const std::string path = MainValues::levelPath;
    // Only what the file does not hold yet: an editor left right after a save offers nothing.
    if (!e || !HasFilePath(path) || !e->history.Unsaved()) return false;
    // Both are set before the write, so after a failure Update does not retry on each frame: it
    // waits for another edit and a further full interval.
    editing = 0;
    writtenRevision = e->history.Revision();
    try {
        RecoveryFile::Write(path, LevelAsSaved(*e).Encode());
        return true;
    } catch (const std::exception& ex) {
        Log::Exception(ex.what(), "writing the recovery copy of " + path);
        return false;
    }
}

bool EditorAutosave::CheckForCopy() {
    const std::string path = MainValues::levelPath;
    if (!HasFilePath(path) || !RecoveryFile::Newer(path)) return false;
    if (Editor1* e = editor.Get()) e->cantInteract = true;
    if (Label* text = offerText.Get())
        text->SetText("This level has a recovery copy newer than its saved file: the editor closed before it was "
                      "saved. Restore the copy, or discard it and keep the saved level?");
    if (SceneObject* w = offerWindow.Get()) w->SetActive(true);
    return true;
}

bool EditorAutosave::Restore() {
    Editor1* e = editor.Get();
    const std::string path = MainValues::levelPath;
    if (!e) return false;
    try {
        const std::optional<LevelBlobs> blobs = RecoveryFile::Read(path);
        // Thrown inside the try so that a vanished copy takes the same path as a damaged one:
        // logged, offer closed, false returned.
        if (!blobs) throw LevelFileError("the recovery copy is gone");
        const std::string header = LevelFile::DecodeText(blobs->header, "header");
        const std::string events = LevelFile::DecodeText(blobs->events, "events");
        const std::string data = LevelFile::DecodeText(blobs->data, "data");
        // Everything is decoded before the editor's level is touched.
        LevelMemory grid = LevelData::DecodeForEditor(data);
        LevelEvents::Decoded decoded = LevelEvents::Decode(events);
        std::vector<FilterCapsule> filters = LevelEvents::MakeFilterCapsules(decoded.filters);
        // The markers in the scene are reached through the old records, so they must be destroyed
        // before the lists are replaced.
        for (ThemeCapsule& t : e->themes)
            if (t.indicator) Destroy(t.indicator.Get());
        for (FilterCapsule& f : e->filters)
            if (f.indicator) Destroy(f.indicator.Get());
        e->themes = std::move(decoded.themes);
        e->filters = std::move(filters);
        e->SetData(grid, LevelHeader::Split(header));
        if (e->ld) e->ld->music = blobs->music;
        // The revision is read after MarkUnsaved, so the restored state counts as already copied
        // and the timer starts with the next edit.
        e->history.MarkUnsaved();
        writtenRevision = e->history.Revision();
        Log::Message("Restored the recovery copy of " + path);
    } catch (const std::exception& ex) {
        Log::Exception(ex.what(), "restoring the recovery copy of " + path);
        CloseOffer();
        return false;
    }
    CloseOffer();
    return true;
}

void EditorAutosave::Discard() {
    RecoveryFile::Remove(MainValues::levelPath);
    CloseOffer();
}

void EditorAutosave::CloseOffer() {
    if (SceneObject* w = offerWindow.Get()) w->SetActive(false);
    if (Editor1* e = editor.Get()) e->cantInteract = false;
}

}  // namespace velvane
