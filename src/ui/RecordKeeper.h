#pragma once
// Keeps the player's record of the level being played (LevelRecords.h): each run started counts
// an attempt, and a finished run that beats the record becomes the new record and shows the
// result panel's "New best" mark. Runs from the editor, preview runs and runs started part-way
// along the track are no attempts of the player's and leave the record alone. Practice runs
// keep a best of their own, the furthest they got, and never touch the normal best. What
// changed is saved when the run ends and when the scene goes, never while the ball rolls.
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "ui/LevelRecords.h"

namespace velvane {

class GameStats;
class LevelDecompiler;
class LevelLoader;
class RunResult;

class RecordKeeper : public Component {
public:
    Ref<GameStats> stats;
    Ref<RunResult> result;
    Ref<LevelDecompiler> level;
    Ref<LevelLoader> loader;
    Ref<SceneObject> newBest;  // the result panel's mark

    const std::string& digest() const { return levelDigest; }
    const LevelRecord& record() const { return current; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool Counts() const;
    bool PracticeCounts() const;
    void Save();

    std::string levelDigest;
    LevelRecord current;
    bool wasRunning = false;
    int finishesSeen = 0;
    bool unsaved = false;
};

}  // namespace velvane
