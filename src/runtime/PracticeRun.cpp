/*
 * Follows the ball row by row and keeps one checkpoint, each new one replacing the last. Update
 * counts floor rows, answers flag requests and schedules the restart after a loss. Drop records
 * the ball's state and moves the run's start; Restore puts that state back when the game state
 * signals a restart. Because Restore hangs on the signal and not on the loss, it serves every
 * restart that raises it. The start position is a global shared with other components, so it is
 * saved in Awake and put back in OnDestroy.
 */
#include "runtime/PracticeRun.h"

#include <cmath>

#include "core/MainValues.h"
#include "objects/ButtonPlate.h"
#include "platform/Input.h"
#include "platform/MathUtil.h"
#include "platform/MeshRenderer.h"
#include "runtime/GameEvents.h"
#include "runtime/GameStats.h"
#include "runtime/ProgressTracking.h"
#include "world/ManagerDynamicGroups.h"
#include "world/TileGenerator.h"

namespace velvane {

using GlobalValues::MainValues;

namespace {

// Rows the rebuilt track has behind the ball: a run started at row S puts the ball on row S + 2.
constexpr int kRowsBehind = 2;

bool PlainFloor(std::uint8_t v) { return v == kFloor || v == kFloorTile; }
bool Pickup(std::uint8_t v) { return v == kGem || v == kCrown || v == kBox; }

}  // namespace

void PracticeRun::Awake() {
    // Taken before any checkpoint can move the start, since OnDestroy relies on it.
    givenStart = MainValues::startPos;
    if (GameStats* s = stats.Get()) restarts = s->restarted.Subscribe([this] { Restore(); });
    if (SceneObject* m = marker.Get()) m->SetActive(false);
    if (Label* n = notice.Get()) n->gameObject().SetActive(false);
}

void PracticeRun::OnDestroy() { MainValues::startPos = givenStart; }

void PracticeRun::Update() {
    GameStats* s = stats.Get();
    const GameEvents* b = ball.Get();
    if (!s || !b) return;
    if (Input::GetKeyDown(KeyCode::F)) RequestFlag();
    // The loss flag stays set while the delay runs; without `restarting`, each frame would start
    // another restart routine.
    if (s->runing && MainValues::loose && !restarting) {
        restarting = true;
        StartRoutine(RestartAfterLoss());
    }
    if (!s->runing || MainValues::loose || b->win || !b->isActiveAndEnabled()) return;
    const int row = RoundToInt(b->transform().position().z);
    // The streak counts changes of row, not frames. A new row without floor under the ball clears
    // it, and the return also holds back a flag request for that frame.
    if (row != lastRow) {
        lastRow = row;
        if (!BallOnFloor(row)) {
            safeRows = 0;
            return;
        }
        ++safeRows;
        // The count may run past 8 while the ground is unsuitable, and the drop then comes at the
        // first row that passes. With a gem in row 19, rows 20 and 21 fail because the check
        // reaches two rows back; row 22 can pass.
        if (safeRows >= kSafeRows && SafeGround(row)) Drop(row);
    }
    // The flag drops at once on the row the ball is on, when that row is safe ground.
    if (flagAsked && (!last || last->row != row) && SafeGround(row)) Drop(row);
}

// BallOnFloor must stay first: it rejects a missing ball, and RowsStartClean uses the ball without
// testing it.
bool PracticeRun::SafeGround(int row) const { return BallOnFloor(row) && RowsStartClean(row) && GroupsUnmoved(row - kRowsBehind); }

bool PracticeRun::BallOnFloor(int row) const {
    const GameEvents* b = ball.Get();
    if (!b || !b->Safe || b->isJumping != kNoMotion || b->jumpingHeight != kGroundLayer || b->isYinxing || b->isQingxieL)
        return false;
    const int column = GroundColumn(RoundToInt(TrackColumnOfX(b->transform().position().x)));
    // Both maps are needed. A used jump pad is turned into plain floor in `i`, so only the backup
    // shows that a rebuilt run would have the pad again.
    return b->i.Contains(column, row) && b->iBackup.Contains(column, row) && PlainFloor(b->i(column, row)) &&
           PlainFloor(b->iBackup(column, row));
}

// For row 20 this looks for pickups across rows 18 to 20, in every layer and column; near the
// start the range is cut at row 0. The backup map is read, so a pickup already collected still
// counts. The ball's own cell must also be empty in every layer.
bool PracticeRun::RowsStartClean(int row) const {
    const GameEvents* b = ball.Get();
    const ObstacleMap& level = b->jBackup;
    for (int r = std::max(0, row - kRowsBehind); r <= row && r < level.Rows(); ++r)
        for (int layer = 0; layer < ObstacleMap::layers; ++layer)
            for (int c = 0; c < ObstacleMap::columns; ++c)
                if (Pickup(level(layer, c, r))) return false;
    const int column = ObstacleColumn(RoundToInt(TrackColumnOfX(b->transform().position().x)));
    for (int layer = 0; layer < ObstacleMap::layers; ++layer)
        if (level.Contains(layer, column, row) && level(layer, column, row) != kEmpty) return false;
    return true;
}

bool PracticeRun::GroupsUnmoved(int fromRow) const {
    const TileGenerator* w = world.Get();
    if (!w) return false;
    for (const ManagerDynamicGroups* group : w->gameObject().GetComponentsInChildren<ManagerDynamicGroups>()) {
        if (!group->started()) continue;
        for (const SceneObject* tile : group->gameObject().children())
            if (RoundToInt(tile->transform.position().z) >= fromRow) return false;
    }
    return true;
}

void PracticeRun::Drop(int row) {
    GameStats* s = stats.Get();
    const GameEvents* b = ball.Get();
    const ProgressTracking* t = tracking.Get();
    TileGenerator* w = world.Get();
    // Everything needed is checked before the first change, so a drop happens completely or not at
    // all.
    if (!s || !b || !t || !w) return;
    Checkpoint c;
    c.row = row;
    c.x = b->transform().position().x;
    if (const SceneObject* rig = t->cameraPos.Get()) c.rigX = rig->transform.position().x;
    c.smooth = t->smooth;
    c.gems = b->gems, c.crowns = b->crowns, c.boxes = b->boxes;
    c.presses = ButtonPlate::Presses();
    // The ball's start row without a start position, whatever the scene makes it.
    const float ballBase = t->StartPoint[1].z - MainValues::startPos;
    // With a ball base of 2, a checkpoint at row 20 moves the start to 18, which puts the ball
    // back on row 20.
    s->MoveStart(float(row) - ballBase);
    w->startPresses = c.presses;
    if (SceneObject* m = marker.Get()) {
        m->transform.SetPosition({c.x, 0.0f, float(row)});
        m->SetActive(true);
    }
    last = std::move(c);
    ++dropped;
    safeRows = 0;
    flagAsked = false;
    // An earlier notice may still be waiting to hide the label. Left running, one begun a second
    // ago would cut the new notice to half a second.
    noticeShown.Stop();
    noticeShown = StartRoutine(ShowNotice());
}

Routine PracticeRun::ShowNotice() {
    Label* n = notice.Get();
    if (!n) co_return;
    n->SetText("Checkpoint");
    n->gameObject().SetActive(true);
    co_await Seconds(kNoticeSeconds);
    if (Label* still = notice.Get()) still->gameObject().SetActive(false);
}

Routine PracticeRun::RestartAfterLoss() {
    co_await Seconds(kRestartDelay);
    restarting = false;
    GameStats* s = stats.Get();
    // Checked again because the run may have been restarted or ended during the delay.
    if (s && s->runing && MainValues::loose) s->Restart();
}

void PracticeRun::Restore() {
    restarting = false;
    safeRows = 0;
    lastRow = -1;
    if (!last) return;
    GameEvents* b = ball.Get();
    ProgressTracking* t = tracking.Get();
    if (!b || !t) return;
    glm::vec3 p = b->transform().position();
    p.x = last->x;
    // Only x is replaced; height and row stay as the restart left them.
    b->transform().SetPosition(p);
    if (SceneObject* rig = t->cameraPos.Get()) {
        glm::vec3 r = rig->transform.position();
        r.x = last->rigX;
        rig->transform.SetPosition(r);
    }
    // These are the smoothing velocities, so sideways motion resumes at its saved rate and not
    // from rest.
    t->smooth = last->smooth;
    b->gems = last->gems, b->crowns = last->crowns, b->boxes = last->boxes;
    // On the ground and in sight, as at the checkpoint (a start-portal level would send it off
    // in a jump, its body hidden until the run starts).
    b->isJumping = kNoMotion;
    b->jumpingHeight = kGroundLayer;
    if (MeshRenderer* body = b->rend.Get()) body->SetEnabled(true);
    // The checkpoint's row counts as already seen, so the next streak begins one row further:
    // after row 20, rows 21 to 28 make the eight.
    lastRow = last->row;
}

}  // namespace velvane
