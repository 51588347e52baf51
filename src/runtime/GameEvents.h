#pragma once
// The ball's component: its per-frame loop advances the airborne motions (jump, super jump,
// small jump, fly), the invisibility effect and the camera tilt, shows the percentage, detects
// the finish line and glides the ball out after it, and looks the ball up in the two collision
// maps, which it owns (with backups for restarts):
//   i  ground map   [map column = track column + 1, row]: floor, holes and interactive ground
//   j  obstacle map [height layer, map column = track column + 3, row]: hits and pickups
// A ball whose checks leave `Safe` clear is dead: game state and the display are told.
//
// Track objects reach the maps through MainValues::gameEvents, which the component publishes
// at creation (Awake). It also records the ball's start position then, so the forward-motion
// component, which moves the ball to the start row in its own Awake, has to wake first. The
// frame loop runs only while the component is enabled (game state enables it when the run
// starts).
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "level/LevelData.h"
#include "level/TrackCodes.h"
#include "look/TrackLook.h"
#include "objects/TrackMaps.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/ComponentRef.h"
#include "platform/MeshRenderer.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"
#include "runtime/BallSettings.h"
#include "runtime/RunDisplay.h"

namespace velvane {

class GameStats;
class ParticleBurst;
class ProgressTracking;
class TileGenerator;

/// Index of each sound in `sounds`.
enum BallSound : int {
    kJumpSound = 0,
    kFlySound = 1,  // super jump and fly
    kHitSound = 2,
    kGemSound = 3,
    kCrownSound = 4,
    kFallingGroupSound = 5,
    kBoxSound = 7,
    kFinishSound = 8,  // the ball bursts at the end of a won run
    kFallSound = 9,    // a fall off the track
};

/// Current airborne motion (`isJumping`).
enum MotionKind : std::uint8_t { kNoMotion = 0, kJump = 1, kSuperJump = 2, kSmallJump = 3, kFly = 4 };

class GameEvents : public Component, public BallMaps {
public:
    // Scene wiring.
    BallSettings ball;
    GroundFunctionSettings ground;
    Ref<GameStats> gameManager;   // also leads to world generation (its `tileGen`)
    ComponentRef<RunDisplay> ct;  // the in-game display
    Ref<ProgressTracking> pt;
    Ref<Label> percent;           // running percentage
    Ref<SceneObject> mainCamera;  // turned by the camera tilt and the fly
    Ref<MeshRenderer> rend;       // the ball's visible body, scaled by the invisibility effect
    Ref<SceneObject> shadow, flyEffect, pop;
    Ref<ParticleBurst> sparkle;   // a small burst where the ball collects a pickup
    std::vector<Ref<AudioSource>> sounds;  // see BallSound

    // Motion state.
    std::uint8_t isJumping = kNoMotion;
    float jumpStart = 0;          // z where a jump, super jump or fly started
    float smalljumpStart = 0;     // z where a small jump started
    std::uint8_t jumpingHeight = kGroundLayer;
    std::uint8_t isYinxing = 0;
    float yinxingStart = 0;
    std::uint8_t isQingxieL = 0;
    float qingxieLStart = 0;
    float qdeg = -30;             // camera tilt angle in degrees
    bool Safe = true;             // alive
    bool win = false;             // the finish line has been crossed
    float lastpercentage = 0;
    glm::vec3 StartPos{0.0f};
    std::array<glm::vec3, 2> endPoses{};  // ball and camera at the finish line

    // Collision maps.
    GroundMap i, iBackup;
    ObstacleMap j, jBackup;
    std::vector<int> safes{kFloor, kJumpPad, kFragile, kFallingGroup, kFloorTile};  // ground values that carry the ball
    int crowns = 0, gems = 0, boxes = 0;  // not bytes: a long level may hold more than 255
    GroundMap& GroundCells() override { return i; }
    ObstacleMap& ObstacleCells() override { return j; }

    /// Takes the maps of a loaded level (once, by the level loader); keeps backups for
    /// restarts. The ball's first cell (track column 2, row 2) is made floor when it is a hole.
    void SetCollisions(const GroundMap& a, const ObstacleMap& b);
    /// Back to the state of a fresh run: effects ended, maps from the backups, motion cleared,
    /// pickups uncounted.
    void RestoreCollisions();
    /// Restart's last step for the ball: start animation, component enabled, alive.
    void RestartTheme();

    // The checks of the frame loop (public so that they can be exercised on their own).
    /// Obstacle map at the ball's height layer, map column X, row Y.
    void ObstacleCheck(int X, int Y);
    /// Ground map under the ball, with the neighbour check when the ball's own cell fails.
    void GroundCheck();
    /// Random lanes and the one-shot cells (jump pads, fragile tiles, falling groups) at (C, R).
    void InteractiveGround(int C, int R);
    /// Neighbouring cells that the footprint `ground.size` around (px, pz) still touches.
    void NeighbourCheck(int C, int R, float px, float pz);

    /// The ground value at (C, R); outside the map, a hole.
    std::uint8_t GroundAt(int C, int R) const { return i.Contains(C, R) ? i(C, R) : std::uint8_t{kHole}; }
    bool IsSafeGround(int C, int R) const;

protected:
    void Awake() override;
    void Update() override;

private:
    // Frame loop.
    void UpdatePercentage(float z);
    void CheckFinishLine(const glm::vec3& position);
    void UpdateCameraTilt(float z);
    void UpdateInvisibility(const glm::vec3& position);
    void AdvanceMotions(const glm::vec3& position);
    void CheckCollisions(const glm::vec3& position);
    void Die();
    /// A run that ends in the air ends the flight's look: the trail goes and the fly's camera
    /// levels out (the ball no longer moves through the motion that would do it).
    void EndFlight();
    /// The fly's camera pitch and height for the fly curve's value c.
    void SetFlyCamera(float c);
    /// The fly's camera from curve value `from` back to level.
    Routine LevelFlyCamera(float from);
    void FinishGlide(const glm::vec3& position);
    /// One step of the current airborne motion; the ball's new height (its old one when no
    /// motion runs). `invisible`: the invisibility variant of the super jump, and no fly.
    float StepMotion(const glm::vec3& position, bool invisible);
    /// The motion step for a start z, length, curve, height multiplier and layer table (empty:
    /// the layer is kept); `endsTrail` hides the fly trail when the motion ends.
    float StepOf(float start, float length, const AnimationCurve& curve, float height,
                 std::span<const std::uint8_t> table, bool endsTrail, float z);

    // Collision effects.
    void Hit();
    void ApplyObstacle(std::uint8_t v, int X, int Y);
    void ApplyGround(int C, int R);
    void StartMotion(MotionKind kind, int sound);
    void StartCameraTilt(int X, int Y);
    void PushGroup(int X, int Y, int dx, int dz);
    void PressButton(int X, int Y);
    void TriggerRandomJumpPad(int C, int r, int R);
    bool RandomLanesAre(int R, int value) const;
    void CollectPickup(int X, int Y, int sound, int& counter);
    void PickupVisuals(SceneObject* object, bool all);
    void SetSafe();

    void PlaySound(int index);
    void ShakeCamera(float intensity, float speed, float fallOff);
    void ShowBody(bool on);
    void SetShown(const Ref<SceneObject>& object, bool on);
    void SetCameraRotation(const glm::vec3& degrees);
    float BallZ() const;
    TileGenerator* World() const;
    /// The tile object of cell-visuals column C, which is also the ground map's column.
    SceneObject* TileAt(int C, int R) const;
    /// The obstacle object of the cell under obstacle-map column X.
    SceneObject* ObstacleObjectAt(int X, int Y) const;
    /// The component T on `object` or its parents; null without an object.
    template <typename T>
    static T* InParent(SceneObject* object) {
        return object ? object->GetComponentInParent<T>() : nullptr;
    }

    bool hitThisFrame = false;  // a hit is final for the frame: no neighbour may carry the ball again
    float flyCamera = 0;        // the fly curve's value the camera was last set to
    RoutineHandle levelingCamera;
};

}  // namespace velvane
