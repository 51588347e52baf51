// The ball's collision maps: taking them over from the level loader, and the obstacle check
// with its hits, pickups, pads, arrows, buttons and the camera tilt.
#include <string>

#include "core/MainValues.h"
#include "level/TrackCodes.h"
#include "objects/ButtonPlate.h"
#include "objects/JumpPad.h"
#include "objects/PickUps.h"
#include "platform/MathUtil.h"
#include "platform/ParticleBurst.h"
#include "runtime/GameEvents.h"
#include "runtime/GameStats.h"
#include "world/ManagerDynamicGroups.h"
#include "world/TileGenerator.h"

namespace velvane {

using GlobalValues::MainValues;

namespace {
/// The ball's first cell: the middle track column, row 2.
constexpr int kFirstCellColumn = GroundColumn(kMiddleColumn), kFirstCellRow = 2;
}  // namespace

// Keeps two copies of each map: `i` and `j` are the ones the checks read and pickups change, while
// `iBackup` and `jBackup` hold the state as loaded. A correction to the ground therefore has to go
// into both copies.
void GameEvents::SetCollisions(const GroundMap& a, const ObstacleMap& b) {
    i = a;
    iBackup = a;
    // World generation puts a tile under the ball's first cell even when the level has a hole
    // there; the map has to agree.
    if (iBackup.Rows() >= 3 && iBackup(kFirstCellColumn, kFirstCellRow) == kHole) {
        iBackup(kFirstCellColumn, kFirstCellRow) = kFloor;
        i(kFirstCellColumn, kFirstCellRow) = kFloor;
    }
    if (MainValues::startPortal) {
        // The run begins with a jump out of the portal.
        isJumping = kJump;
        // Set by hand and not through StartMotion, which would also play a sound.
        jumpStart = BallZ();
        ShowBody(false);
    }
    jBackup = b;
    j = b;
}

// Ground is safe when its code is listed in `safes`; a cell outside the map is not safe.
bool GameEvents::IsSafeGround(int C, int R) const {
    if (!i.Contains(C, R)) return false;
    const int v = i(C, R);
    for (int s : safes)
        if (s == v) return true;
    return false;
}

// The ball's current height layer is the first index of `j`, so a ball in the air meets only what
// is stored for that layer and passes over what lies on the ground.
void GameEvents::ObstacleCheck(int X, int Y) {
    if (MainValues::preview) return;
    if (!j.Contains(jumpingHeight, X, Y)) return;
    const std::uint8_t v = j(jumpingHeight, X, Y);
    if (v == kEmpty) return;
    ApplyObstacle(v, X, Y);
}

// X counts columns of the obstacle map; track lanes and visuals number theirs differently, so each
// lookup elsewhere converts X first. Collected pickups and the invisibility item clear their cell,
// so that a later check of it finds nothing; the other codes leave the cell as it is here.
void GameEvents::ApplyObstacle(std::uint8_t v, int X, int Y) {
    switch (v) {
        case kSolid:
        case kLaserBeam: Hit(); break;
        case kRandomObstacle: {
            const int lane = TrackColumnOfObstacle(X);
            // The range tests guard the index into `randers`; a cell outside that table does not
            // hit the ball.
            if (lane >= 0 && lane < GlobalValues::kColumns && Y < GlobalValues::kMaxRows &&
                MainValues::randers[size_t(lane)][size_t(Y)] != kUnmarkedLane)
                Hit();
            break;
        }
        case kSuperJumpPad:
        case kFlyPad:
            SetShown(flyEffect, true);
            StartMotion(v == kSuperJumpPad ? kSuperJump : kFly, kFlySound);
            PickupVisuals(ObstacleObjectAt(X, Y), false);
            break;
        case kCrown: CollectPickup(X, Y, kCrownSound, crowns); break;
        case kBox: CollectPickup(X, Y, kBoxSound, boxes); break;
        case kGem: CollectPickup(X, Y, kGemSound, gems); break;
        case kArrowLeft: PushGroup(X, Y, -1, 0); break;
        case kArrowAhead: PushGroup(X, Y, 0, 1); break;
        case kArrowRight: PushGroup(X, Y, 1, 0); break;
        case kArrowBack: PushGroup(X, Y, 0, -1); break;
        case kButtonPlate: PressButton(X, Y); break;
        case kInvisibility:
            isYinxing = 1;
            yinxingStart = BallZ();
            // Clears the cell only in the layer the ball is in now.
            j(jumpingHeight, X, Y) = kEmpty;
            PickupVisuals(ObstacleObjectAt(X, Y), true);
            break;
        case kJumpTrigger:
            StartMotion(kJump, kJumpSound);
            if (auto* pad = InParent<JumpPad>(ObstacleObjectAt(X, Y))) pad->Trigger();
            break;
        case kCameraTilt: StartCameraTilt(X, Y); break;
        default: break;
    }
}

// Invincibility returns before anything happens, so there is neither sound nor shake, and `Safe`
// stays as it was.
void GameEvents::Hit() {
    if (MainValues::invencible) return;
    PlaySound(kHitSound);
    ShakeCamera(4, 0.75f, 1);
    Safe = false;
    hitThisFrame = true;
}

// One field holds the running motion, so a new one replaces whatever was under way. The ball's z
// is noted as the start: the small jump has its own start field, while jump, super jump and fly
// share `jumpStart`.
void GameEvents::StartMotion(MotionKind kind, int sound) {
    isJumping = kind;
    PlaySound(sound);
    if (kind == kSmallJump) smalljumpStart = BallZ();
    else jumpStart = BallZ();
}

// `counter` is the caller's own tally (crowns, boxes or gems), raised in place.
void GameEvents::CollectPickup(int X, int Y, int sound, int& counter) {
    PlaySound(sound);
    // A pickup is felt as well as heard: a sparkle and a slight kick of the camera.
    if (ParticleBurst* burst = sparkle.Get()) burst->Play();
    ShakeCamera(0.8f, 1.5f, 1);
    ++counter;
    j(jumpingHeight, X, Y) = kEmpty;
    SceneObject* object = ObstacleObjectAt(X, Y);
    // Gems, crowns and boxes react only through a pickup activator.
    if (InParent<PickUpActivator>(object)) PickupVisuals(object, true);
}

// Triggers whichever of these reactions the object has; a null object is ignored. `all` adds the
// random activator, which the super jump and fly pads leave out.
void GameEvents::PickupVisuals(SceneObject* object, bool all) {
    if (!object) return;
    if (auto* activator = InParent<PickUpActivator>(object)) activator->Trigger();
    if (auto* item = InParent<Daoju>(object)) item->Trigger();
    if (auto* random = all ? InParent<RandomPickUpActivator>(object) : nullptr) random->Trigger();
}

// The angle comes from the text argument of the level cell: "12.5" sets `qdeg` to 12.5. It is
// parsed before any state changes, so a bad argument or a missing cell leaves a tilt already
// running untouched.
void GameEvents::StartCameraTilt(int X, int Y) {
    TileGenerator* world = World();
    const dataCapsule* cell = world ? world->levelMemory.Cell(TrackColumnOfObstacle(X), Y) : nullptr;
    if (!cell) return;
    float degrees = 0;
    try {
        degrees = MainValues::GetCI().ParseFloat(cell->enemyArgs);
    } catch (const FormatError&) {
        return;  // an argument that is not a number leaves the tilt unstarted
    }
    qdeg = degrees;
    isQingxieL = 1;
    qingxieLStart = BallZ();
}

// dx is the step across the track and dz the step along it: the left arrow passes (-1, 0), the one
// ahead (0, 1).
void GameEvents::PushGroup(int X, int Y, int dx, int dz) {
    SceneObject* tile = TileAt(VisualsColumnOfObstacle(X), Y);
    ManagerDynamicGroups* group = InParent<ManagerDynamicGroups>(tile);
    // The row goes before the column here, the reverse of this method's own order, and X is still
    // the obstacle map's column.
    if (group) group->TriggerGroup(dx, dz, this, Y, X);
}

void GameEvents::PressButton(int X, int Y) {
    TileGenerator* world = World();
    const Storage* cell = world ? world->levelVisuals.At(VisualsColumnOfObstacle(X), Y) : nullptr;
    // The button reacts only while its cell has both a tile and an obstacle object.
    if (!cell || !cell->Tile || !cell->Enemy) return;
    if (auto* button = InParent<ButtonPlate>(cell->Enemy.Get())) button->Trigger();
}

// Null when the game manager or its tile generator is not set, which is why the callers test the
// result before using it.
TileGenerator* GameEvents::World() const {
    GameStats* stats = gameManager.Get();
    return stats ? stats->tileGen.Get() : nullptr;
}

// C is already a visuals column, unlike the X of ObstacleObjectAt, so callers holding an obstacle
// column convert it first.
SceneObject* GameEvents::TileAt(int C, int R) const {
    TileGenerator* world = World();
    const Storage* cell = world ? world->levelVisuals.At(C, R) : nullptr;
    return cell ? cell->Tile.Get() : nullptr;
}

// Takes an obstacle column and converts it itself; null when there is no world, cell or object.
SceneObject* GameEvents::ObstacleObjectAt(int X, int Y) const {
    TileGenerator* world = World();
    const Storage* cell = world ? world->levelVisuals.At(VisualsColumnOfObstacle(X), Y) : nullptr;
    return cell ? cell->Enemy.Get() : nullptr;
}

}  // namespace velvane
