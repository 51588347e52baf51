// The editor core's saving: the header fields the grid decides, the four follow-ups, save-as
// and the music choice.
#include <exception>

#include "core/MainValues.h"
#include "editor/Editor1.h"
#include "editor/EditorAutosave.h"
#include "level/LevelHeader.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace velvane {

using GlobalValues::MainValues;

int Editor1::LevelLength(const LevelMemory& grid) {
    for (int y = grid.Rows() - 1; y >= 0; --y)
        for (int x = 0; x < LevelMemory::columns; ++x)
            if (const dataCapsule* cell = grid.Cell(x, y); cell && cell->ID != 0) return y + 1;
    return kUnplacedLength;
}

bool Editor1::HasAnyGround() const {
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x)
            if (CellAt(x, y).ID != 0) return true;
    return false;
}

bool Editor1::CanSave() {
    if (!ld) {
        Say("Nothing saved: the editor has no level component");
        return false;
    }
    // A level without ground would be written as twenty rows of holes: nothing a player could
    // play, so it is refused before anything is written.
    if (!HasAnyGround()) {
        Say("Nothing saved: the level has no ground yet. Paint at least one ground tile first.");
        return false;
    }
    CommitStep();
    const int length = LevelLength(levelData);
    if (levelSettings.size() <= size_t(LevelHeader::kCrowns)) levelSettings.resize(size_t(LevelHeader::kCrowns) + 1);
    const NumberFormat& ci = MainValues::GetCI();
    levelSettings[LevelHeader::kLength] = ci.Format(std::int32_t(length));
    levelSettings[LevelHeader::kGems] = ci.Format(gems);
    levelSettings[LevelHeader::kCrowns] = ci.Format(crowns);
    try {
        ld->SetHeader(levelSettings);
    } catch (const std::exception& e) {
        Say(std::string("Nothing saved: ") + e.what());
        return false;
    }
    return true;
}

bool Editor1::SaveLevel(int load) {
    if (load == kMenu && !HasAnyGround()) {
        // Nothing painted: nothing to save, and the way back to the menu stays open.
        Log::Message("Back to the menu without saving: the level has no ground");
        engine().LoadScene(0);
        return false;
    }
    if (!CanSave()) return false;
    MainValues::preview = load == kPreview;
    const bool play = load == kTestPlay || load == kPreview;
    if (play) {
        KeepChoice();
        if (EditorAutosave* autosave = GetComponent<EditorAutosave>()) autosave->WriteNow();
    }
    try {
        ld->CompileData(levelData, themes, filters, LevelLength(levelData), play);
    } catch (const std::exception& e) {
        Log::Exception(e.what(), "saving the level " + MainValues::levelPath);
        Say(std::string("Nothing saved: ") + e.what());
        return false;
    }
    if (load == kMenu) engine().LoadScene(0);
    return true;
}

bool Editor1::SaveLevelAs() {
    if (!CanSave()) return false;
    try {
        ld->CompileDataAs(levelData, themes, filters, LevelLength(levelData), false);
    } catch (const std::exception& e) {
        Say(std::string("Nothing saved: ") + e.what());
        return false;
    }
    return true;
}

void Editor1::ChooseMusic() {
    if (LevelDecompiler* level = ld.Get()) level->LoadMusic();
}

}  // namespace velvane
