#pragma once
// Practice mode: the run drops a checkpoint by itself every 8 rows of safe ground (and where the
// player asks with the flag button or the F key, at the next row of safe ground), and a loss
// restarts it at the last checkpoint a moment later.
//
// A checkpoint moves the run's start there (GameStats::MoveStart), so every restart (the loss's,
// Escape, the result panel's) builds the run as a run started at that row is built: the track
// and its tile groups from there, themes and filters caught up to it, the music from its time.
// What the ball had at the checkpoint is then put back: its sideways place and motion (and the
// camera rig's), the pickups it had counted, and the buttons it had pressed (else a gate opened
// before the checkpoint would stay shut after it). The moved start is this run's own: when the
// scene goes (a reload, the way out) the start is put back to where the run was given it.
//
// Safe ground is where that rebuilt run is the run as it was: the ball alive and rolling on the
// ground, over a plain floor cell both now and in the level as loaded, no camera tilt or
// invisibility under way, no pickups in the rows the rebuilt track starts with (they would be
// counted or shown twice), and no tile group that has moved or fallen in those rows or beyond.
#include <array>
#include <map>
#include <optional>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Signal.h"
#include "platform/Ui.h"

namespace velvane {

class GameEvents;
class GameStats;
class ProgressTracking;
class TileGenerator;

class PracticeRun : public Component {
public:
    static constexpr int kSafeRows = 8;          // rows of safe ground between two checkpoints
    static constexpr float kRestartDelay = 1.0f;  // seconds the loss is seen before the restart
    static constexpr float kNoticeSeconds = 1.5f;

    Ref<GameStats> stats;
    Ref<GameEvents> ball;
    Ref<ProgressTracking> tracking;
    Ref<TileGenerator> world;
    Ref<SceneObject> marker;  // stands at the last checkpoint
    Ref<Label> notice;        // "Checkpoint", a moment after each drop

    struct Checkpoint {
        int row = 0;                      // the ball's row, where it stands after a restart
        float x = 0, rigX = 0;            // the ball's and the camera rig's sideways places
        std::array<float, 2> smooth{};    // and their sideways motion (ProgressTracking::smooth)
        int gems = 0, crowns = 0, boxes = 0;
        std::map<int, bool> presses;      // the buttons pressed, by group
    };

    /// The flag button: a checkpoint at the next row of safe ground (this one, when it is).
    void RequestFlag() { flagAsked = true; }
    const std::optional<Checkpoint>& checkpoint() const { return last; }
    int drops() const { return dropped; }
    /// Whether the ball's row `row` is safe ground (see above) as it stands now.
    bool SafeGround(int row) const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool BallOnFloor(int row) const;
    bool RowsStartClean(int row) const;
    bool GroupsUnmoved(int fromRow) const;
    void Drop(int row);
    void Restore();
    Routine RestartAfterLoss();
    Routine ShowNotice();

    std::optional<Checkpoint> last;
    float givenStart = 0;  // MainValues::startPos before the first checkpoint
    int dropped = 0;
    int lastRow = -1;
    int safeRows = 0;
    bool flagAsked = false;
    bool restarting = false;
    RoutineHandle noticeShown;
    Subscription restarts;
};

}  // namespace velvane
