// The ground under the ball: its own cell, the one-shot cells (jump pads, fragile tiles,
// falling groups, small jump pads), the random lanes, and the neighbouring cells that the
// ball's footprint still touches.
#include <string>

#include "core/MainValues.h"
#include "level/TrackCodes.h"
#include "objects/FragileTile.h"
#include "objects/JumpPad.h"
#include "platform/Log.h"
#include "platform/MathUtil.h"
#include "runtime/GameEvents.h"
#include "world/ManagerDynamicGroups.h"

namespace velvane {

using GlobalValues::MainValues;

namespace {
// How far beside the track the neighbour check still looks, in ground-map units: to the outer
// edge of the left margin column, and to the outer edge of the last track column on the right.
constexpr float kNeighbourLeftEdge = -0.5f;  // ground column 0 spans -0.5 .. 0.5
constexpr float kNeighbourRightEdge = float(GroundColumn(GlobalValues::kColumns - 1)) + 0.5f;

bool InRandomLanes(int lane, int R) {
    return lane >= 0 && lane < GlobalValues::kColumns && R >= 0 && R < GlobalValues::kMaxRows;
}
}  // namespace

void GameEvents::GroundCheck() {
    if (MainValues::preview || !Safe) return;
    const glm::vec3 p = transform().position();
    const int C = RoundToInt(GroundColumnOfX(p.x));
    const int R = RoundToInt(p.z);
    InteractiveGround(C, R);
    if (MainValues::invencible) return;
    Safe = IsSafeGround(C, R);
    if (Safe) return;
    NeighbourCheck(C, R, GroundColumnOfX(p.x), p.z);
}

void GameEvents::InteractiveGround(int C, int R) {
    const int lane = TrackColumnOfGround(C);
    if (InRandomLanes(lane, R)) {
        const int r = MainValues::randers[size_t(lane)][size_t(R)];
        const bool offset = r != kUnmarkedLane;
        if ((offset && GroundAt(C - r, R) == kRandomJumpPad) ||
            (GroundAt(C, R) == kRandomJumpPad && RandomLanesAre(R, kUnmarkedLane))) {
            TriggerRandomJumpPad(C, r, R);
        }
        // Random ground is floor in the lanes its look shows as solid. The ball's own cell is
        // asked: a solid lane at the left edge of the piece has no random ground to its left.
        if (r == kSolidLane && GroundAt(C, R) == kRandomGround) i(C, R) = kFloor;
    }
    if (i.Contains(C, R)) ApplyGround(C, R);
}

bool GameEvents::RandomLanesAre(int R, int value) const {
    for (int lane = 0; lane < GlobalValues::kColumns; ++lane)
        if (MainValues::randers[size_t(lane)][size_t(R)] != value) return false;
    return true;
}

void GameEvents::TriggerRandomJumpPad(int C, int r, int R) {
    std::string lanes;
    for (int lane = 0; lane < GlobalValues::kColumns; ++lane) {
        if (lane) lanes += ' ';
        lanes += std::to_string(MainValues::randers[size_t(lane)][size_t(R)]);
    }
    Log::Message(lanes);
    Log::Message("Trig!!!!!!!!");
    StartMotion(kJump, kJumpSound);
    if (auto* pad = InParent<JumpPad>(TileAt(C - r, R))) pad->Trigger();
    if (i.Contains(C, R)) i(C, R) = kFloor;
}

void GameEvents::ApplyGround(int C, int R) {
    SceneObject* tile = TileAt(C, R);
    switch (i(C, R)) {
        case kJumpPad:
            StartMotion(kJump, kJumpSound);
            if (auto* pad = InParent<JumpPad>(tile)) pad->Trigger();
            break;
        case kFragile:
            if (auto* fragile = tile ? tile->GetComponent<FragileTile>() : nullptr) fragile->Activate();
            break;
        case kFallingGroup:
            PlaySound(kFallingGroupSound);
            if (auto* group = InParent<ManagerDynamicGroups>(tile))
                group->TriggerGroup(this, R, &gameObject());
            break;
        case kSmallJumpPad:
            StartMotion(kSmallJump, kJumpSound);
            if (auto* pad = InParent<SmallJump>(tile)) pad->Trigger();
            break;
        default: return;
    }
    // Each of these cells acts once per run; from now on it is plain floor.
    i(C, R) = kFloor;
}

void GameEvents::SetSafe() {
    if (!hitThisFrame) Safe = true;
}

void GameEvents::NeighbourCheck(int C, int R, float px, float pz) {
    const float sx = ground.size.x, sy = ground.size.y;
    if (px < kNeighbourLeftEdge - sx || pz < 0.0f || px > sx + kNeighbourRightEdge || pz > float(i.Rows())) return;
    const float dz = pz - float(R);
    const float dx = px - float(C);
    const int c = Clamp(C, 0, GroundMap::columns - 1);

    if (dz > 0 && 0.5f - dz < sy && IsSafeGround(c, R + 1)) SetSafe();
    // Sideways neighbours are taken from the ball's own column: a ball just left of the map
    // (column -1) touches the margin column 0, not track column 0.
    if (dx < 0 && dx + 0.5f < sx && !Safe) {
        InteractiveGround(C - 1, R);
        if (IsSafeGround(C - 1, R)) SetSafe();
        ObstacleCheck(ObstacleColumnOfGround(C - 1), R);
    }
    if (dx > 0 && 0.5f - dx < sx && !Safe) {
        InteractiveGround(C + 1, R);
        if (IsSafeGround(C + 1, R)) SetSafe();
        ObstacleCheck(ObstacleColumnOfGround(C + 1), R);
    }
    if (dz < 0 && dz + 0.5f < sy && !Safe && IsSafeGround(c, R - 1)) SetSafe();
}

}  // namespace velvane
