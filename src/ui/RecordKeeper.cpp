/*
 * Watches the game frame by frame and turns changes of state into record updates. Update first
 * waits for the loaded level, whose digest is the key of its record. After that it counts a start
 * when `runing` turns true and a finish when the result's counter moves. Changes gather in
 * `current` until Save writes them.
 */
#include "ui/RecordKeeper.h"

#include "core/MainValues.h"
#include "level/LevelDecompiler.h"
#include "level/LevelDigest.h"
#include "runtime/GameStats.h"
#include "runtime/LevelLoader.h"
#include "runtime/RunResult.h"

namespace velvane {

using GlobalValues::MainValues;

void RecordKeeper::Awake() {
    if (SceneObject* mark = newBest.Get()) mark->SetActive(false);
}

bool RecordKeeper::Counts() const {
    return !MainValues::editor && !MainValues::preview && !MainValues::practice && MainValues::startPos == 0;
}

bool RecordKeeper::PracticeCounts() const { return MainValues::practice && !MainValues::editor && !MainValues::preview; }

void RecordKeeper::Update() {
    const LevelLoader* load = loader.Get();
    const LevelDecompiler* texts = level.Get();
    if (levelDigest.empty()) {
        if (!load || !load->loaded || !texts) return;
        levelDigest = LevelDigest(texts->levelHeader, texts->levelEvents, texts->levelData);
        current = LevelRecords::Get(levelDigest);
    }
    const GameStats* game = stats.Get();
    const bool running = game && game->runing;
    if (running && !wasRunning) {
        if (SceneObject* mark = newBest.Get()) mark->SetActive(false);
        if (Counts()) {
            ++current.attempts;
            unsaved = true;
        }
    }
    wasRunning = running;
    const RunResult* run = result.Get();
    // `finishes` is compared with the last value seen, so a finish is handled once even though the
    // result stays there for many frames.
    if (!run || run->finishes == finishesSeen) return;
    finishesSeen = run->finishes;
    if (PracticeCounts() && run->percent > current.practiceBest) {
        current.practiceBest = run->percent;
        unsaved = true;
        Save();
    }
    // Counts() is false in practice mode, so a practice finish stops here and leaves the normal
    // best alone.
    if (!Counts()) return;
    const bool better = current.BeatenBy(run->percent, run->gems, run->crowns);
    if (better) {
        current.bestPercent = run->percent;
        current.gems = run->gems;
        current.crowns = run->crowns;
        unsaved = true;
    }
    if (SceneObject* mark = newBest.Get()) mark->SetActive(better);
    Save();
}

void RecordKeeper::Save() {
    // Without a digest there is no key to store the record under.
    if (!unsaved || levelDigest.empty()) return;
    LevelRecords::Put(levelDigest, current);
    unsaved = false;
}

// Catches the attempt of a run that was left before it finished.
void RecordKeeper::OnDestroy() { Save(); }

}  // namespace velvane
