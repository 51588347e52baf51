// The ball's frame loop: percentage, finish line, camera tilt, invisibility, airborne motions,
// collision and death, and the glide after the finish line.
#include "runtime/GameEvents.h"

#include <algorithm>
#include <string>

#include "core/MainValues.h"
#include "platform/Log.h"
#include "platform/MathUtil.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "runtime/GameStats.h"
#include "runtime/ProgressTracking.h"
#include "look/Shake.h"

namespace velvane {

using GlobalValues::InvokeEvents;
using GlobalValues::MainValues;

namespace {
/// Progress through a motion that started at `start` and lasts `length` units from the start's
/// row: 0 at the start, 1 at (and beyond) its end.
float MotionProgress(float start, float length, float z) {
    // Progress counts from the exact start but ends one length after the rounded start: start 10.3
    // with length 4 ends at 14, so z 12.15 gives 0.5.
    return InverseLerp(start, RoundHalfEven(start) + length, z);
}
}  // namespace

void GameEvents::Awake() {
    MainValues::gameEvents = this;
    if (MainValues::preview) ShowBody(false);
    // StartPos.y is the base height each motion adds its curve to; x and y are also where the
    // finish glide takes the ball.
    StartPos = transform().position();
    if (RunDisplay* display = ct.Get()) display->StartPlay(false);
}

void GameEvents::Update() {
    // Read once for the frame: the motions below change only the height, so the column and row the
    // collision checks derive from it still hold.
    const glm::vec3 position = transform().position();
    UpdatePercentage(position.z);
    // Comes before the branch on `win`, so the frame that crosses the line already glides and
    // skips the collision checks.
    CheckFinishLine(position);
    if (isQingxieL == 1) UpdateCameraTilt(position.z);
    // UpdateInvisibility steps the airborne motion itself, so the two branches must stay exclusive
    // or a motion would be stepped twice in one frame.
    if (isYinxing == 1) UpdateInvisibility(position);
    else AdvanceMotions(position);
    if (!win) {
        CheckCollisions(position);
        return;
    }
    FinishGlide(position);
}

void GameEvents::UpdatePercentage(float z) {
    const float L = MainValues::levelLength;
    // With a level length of 102.5 the range is 1.5 to 101.5, so z 51.5 gives 50.
    const float p = InverseLerp(1.5f, L - 1.0f, z) * 100.0f;
    lastpercentage = p;
    // Only the whole percent reached is shown: 99.9 % reads 99 %.
    if (Label* label = percent.Get()) label->SetText(std::to_string(RoundToInt(p - 0.4999f)) + "%");
}

void GameEvents::CheckFinishLine(const glm::vec3& position) {
    // `win` works as a latch: the end poses are taken and the win is reported once, until
    // RestoreCollisions clears it.
    if (position.z < MainValues::levelLength - 1.0f || win) return;
    endPoses[0] = position;
    if (SceneObject* cam = mainCamera.Get()) endPoses[1] = cam->transform.position();
    win = true;
    // Past the finish line no motion advances, so none would land the flight.
    EndFlight();
    if (GameStats* stats = gameManager.Get()) stats->Win();
}

void GameEvents::UpdateCameraTilt(float z) {
    const float u = MotionProgress(qingxieLStart, ball.qingxieDistance, z);
    // Equals qdeg * (curve - 1): with qdeg at -30, a curve value of 0 rolls the camera to 30
    // degrees, 0.5 to 15 and 1 to level.
    SetCameraRotation({0.0f, 0.0f, ball.qingxieMotion.Evaluate(u) * qdeg - qdeg});
    if (z > qingxieLStart + ball.qingxieDistance) {
        isQingxieL = 0;
        Log::Message(MainValues::GetCI().Format(ball.qingxieDistance));
    }
}

void GameEvents::UpdateInvisibility(const glm::vec3& position) {
    const float u = MotionProgress(yinxingStart, ball.yinxingDistance, position.z);
    const float s = ball.yinxingMotion.Evaluate(u);
    SetShown(shadow, false);
    // Must follow the hiding above, which happens every frame of the effect; on the last frame the
    // shadow comes back and the flag hands the next frame to AdvanceMotions.
    if (u == 1.0f) {
        isYinxing = 0;
        SetShown(shadow, true);
    }
    const float height = StepMotion(position, true);
    if (MeshRenderer* body = rend.Get())
        body->gameObject().transform.localScale = {s * ball.yinxingX, s * ball.yinxingY, s * ball.yinxingZ};
    transform().SetPosition({position.x, height, position.z});
}

void GameEvents::AdvanceMotions(const glm::vec3& position) {
    // Past the finish line and in preview runs the ball stays on the ground.
    if (position.z >= MainValues::levelLength - 1.0f || MainValues::preview) return;
    if (isJumping == kNoMotion) return;
    const float height = StepMotion(position, false);
    transform().SetPosition({position.x, height, position.z});
}

float GameEvents::StepMotion(const glm::vec3& position, bool invisible) {
    const float z = position.z;
    switch (isJumping) {
        case kJump:
            return StepOf(jumpStart, ball.jumpDistance, ball.jumpMotion, ball.jumpHeight, LayerTables::jump, false, z);
        case kSuperJump:
            // A super jump shares the start, curve and height of the plain jump; only its distance
            // and layer table differ.
            return StepOf(jumpStart, ball.jumpDistanceSuper, ball.jumpMotion, ball.jumpHeight,
                          invisible ? std::span<const std::uint8_t>(LayerTables::superJumpInvisible)
                                    : std::span<const std::uint8_t>(LayerTables::superJump),
                          true, z);
        case kSmallJump:
            return StepOf(smalljumpStart, ball.smalljumpDistance, ball.smalljumpMotion, ball.smalljumpHeight, {}, false, z);
        case kFly: {
            // The invisibility effect holds a fly where it is.
            if (invisible) return position.y;
            const float height =
                StepOf(jumpStart, ball.jumpDistanceFly, ball.flyMotion, ball.jumpHeight, LayerTables::fly, true, z);
            // StepOf may just have cleared `isJumping`, but this case still finishes, so the
            // landing frame sets the camera from the curve's end value.
            SetFlyCamera(ball.flyMotion.Evaluate(MotionProgress(jumpStart, ball.jumpDistanceFly, z)));
            return height;
        }
        default: return position.y;
    }
}

float GameEvents::StepOf(float start, float length, const AnimationCurve& curve, float height,
                         std::span<const std::uint8_t> table, bool endsTrail, float z) {
    const float u = MotionProgress(start, length, z);
    // The exact comparison works because progress is clamped to 1. The height and layer below are
    // still set on this last frame, and with the motion cleared the ground check runs again in the
    // same frame.
    if (u == 1.0f) {
        isJumping = kNoMotion;
        if (endsTrail) SetShown(flyEffect, false);
    }
    // The table is indexed by whole rows since the start: start 10.4 and z 13.6 give 14 - 10 = 4.
    // This has to happen before CheckCollisions, which looks up obstacles in the ball's height
    // layer.
    if (!table.empty()) jumpingHeight = LayerTables::At(table, RoundToInt(z) - RoundToInt(start));
    return StartPos.y + curve.Evaluate(u) * height;
}

void GameEvents::SetFlyCamera(float c) {
    // Stored even without a camera, because EndFlight starts the levelling from this value. A c of
    // 0.5 pitches the camera by -5 degrees and puts it at height -0.25.
    flyCamera = c;
    SceneObject* cam = mainCamera.Get();
    if (!cam) return;
    cam->transform.SetEulerAngles({-10.0f * c, 0.0f, 0.0f});
    glm::vec3 p = cam->transform.position();
    p.y = -0.5f * c;
    cam->transform.SetPosition(p);
}

void GameEvents::EndFlight() {
    if (isJumping == kSuperJump || isJumping == kFly) SetShown(flyEffect, false);
    if (isJumping != kFly) return;
    // An earlier levelling must end first, or two routines would write the camera's pose at once.
    levelingCamera.Stop();
    levelingCamera = StartRoutine(LevelFlyCamera(flyCamera));
}

Routine GameEvents::LevelFlyCamera(float from) {
    constexpr float kSeconds = 0.5f;  // quick, but no jump behind the result panel
    for (float t = 0; t < 1;) {
        t = std::min(1.0f, t + Time::DeltaTime() / kSeconds);
        // Smoothstep easing: t 0.25 leaves about 0.84 of `from`, t 0.5 leaves half. Since t is
        // capped at 1, the last step gives exactly 0, a level camera.
        SetFlyCamera(from * (1 - t * t * (3 - 2 * t)));
        co_await NextFrame();
    }
}

void GameEvents::CheckCollisions(const glm::vec3& position) {
    if (Safe) {
        // Cleared before the obstacle check, so Die and the ground checks see only a hit made in
        // this frame.
        hitThisFrame = false;
        ObstacleCheck(RoundToInt(ObstacleColumnOfX(position.x)), RoundToInt(position.z));
        // Tested after the obstacle check, and only for a ball that is not airborne: holes do not
        // matter in flight.
        if (isJumping == kNoMotion) GroundCheck();
        if (Safe) return;
    }
    Die();
}

void GameEvents::Die() {
    // A hit made its own crash and kick; a fall whistles away with a lighter one.
    if (!hitThisFrame) {
        PlaySound(kFallSound);
        ShakeCamera(2, 1, 1);
    }
    if (GameStats* stats = gameManager.Get()) stats->Loose();
    // The cap keeps a lost run from being reported as complete: 99.6 is passed as 99.
    if (RunDisplay* display = ct.Get()) display->Finish(crowns, gems, boxes, Clamp(lastpercentage, 0.0f, 99.0f));
    // Has to precede the reset of `isJumping`, which EndFlight reads to tell whether there is a
    // trail to hide or a fly camera to level.
    EndFlight();
    jumpStart = 0;
    isJumping = kNoMotion;
    // Stops the frame loop, so a death is handled once; RestartTheme enables the component again.
    SetEnabled(false);
}

void GameEvents::FinishGlide(const glm::vec3& position) {
    MeshRenderer* body = rend.Get();
    // The hidden body marks the glide as done: ShowBody(false) below makes later frames return
    // here, so the burst, sound and result come once.
    if (!body || !body->enabled()) return;
    const float L = MainValues::levelLength;
    // The blend covers 9 units: at L + 3.5 the ball is halfway back to its start column and
    // height. From L + 8 it rolls straight on until the burst past L + 9.5.
    const float t = InverseLerp(L - 1.0f, L + 8.0f, position.z);
    transform().SetPosition({LerpUnclamped(endPoses[0].x, StartPos.x, t), LerpUnclamped(endPoses[0].y, StartPos.y, t),
                             position.z});
    if (position.z <= L + 9.5f) return;
    ShowBody(false);
    if (ProgressTracking* tracking = pt.Get()) tracking->rolling = false;
    SetShown(pop, true);
    PlaySound(kFinishSound);
    if (RunDisplay* display = ct.Get()) display->Finish(crowns, gems, boxes, 100.0f);
    ShakeCamera(4, 1, 1);
}

void GameEvents::RestoreCollisions() {
    // End the effects as they end by themselves: shadow back, full size, camera level.
    isYinxing = 0;
    SetShown(shadow, true);
    if (MeshRenderer* body = rend.Get())
        body->gameObject().transform.localScale = {ball.yinxingX, ball.yinxingY, ball.yinxingZ};
    isQingxieL = 0;
    // Stop the routine before resetting the pose, or its next step would tilt and sink the camera
    // again.
    levelingCamera.Stop();
    SetCameraRotation({0.0f, 0.0f, 0.0f});
    // A restart during a fly would leave the camera sunk: put it where the fly leaves it at rest.
    if (SceneObject* cam = mainCamera.Get()) {
        glm::vec3 p = cam->transform.position();
        p.y = 0.0f;
        cam->transform.SetPosition(p);
    }

    // Restores cells that the last run used up, such as one-shot ground; the backups stay as they
    // are for the next restart.
    i = iBackup;
    j = jBackup;

    jumpingHeight = kGroundLayer;
    isJumping = kNoMotion;
    SetShown(flyEffect, false);
    SetShown(pop, false);
    if (MainValues::startPortal) {
        isJumping = kJump;
        // A portal run begins in mid-jump from the start row, with the body hidden until
        // GameStats::StartGame shows it. A moved start must therefore be in StartPos before this
        // runs.
        jumpStart = StartPos.z;
        ShowBody(false);
    } else {
        ShowBody(true);
    }
    if (ProgressTracking* tracking = pt.Get()) tracking->rolling = true;
    boxes = crowns = gems = 0;
    win = false;
}

void GameEvents::RestartTheme() {
    if (RunDisplay* display = ct.Get()) display->StartPlay(false);
    SetEnabled(true);
    // RestoreCollisions leaves `Safe` alone; if it stayed false after a death, the first collision
    // check would kill the ball again.
    Safe = true;
}

void GameEvents::PlaySound(int index) {
    // The sign is tested before the cast, which would turn a negative index into a huge one. A
    // sound missing from a short list is skipped silently.
    if (index < 0 || size_t(index) >= sounds.size()) return;
    if (AudioSource* source = sounds[size_t(index)].Get()) source->Play();
}

void GameEvents::ShakeCamera(float intensity, float speed, float fallOff) {
    if (Shake* shake = InvokeEvents::CameraShake.Get()) shake->SetShake(intensity, speed, fallOff);
}

void GameEvents::ShowBody(bool on) {
    if (MeshRenderer* body = rend.Get()) body->SetEnabled(on);
}

void GameEvents::SetShown(const Ref<SceneObject>& object, bool on) {
    if (SceneObject* o = object.Get()) o->SetActive(on);
}

void GameEvents::SetCameraRotation(const glm::vec3& degrees) {
    if (SceneObject* cam = mainCamera.Get()) cam->transform.SetEulerAngles(degrees);
}

float GameEvents::BallZ() const { return transform().position().z; }

}  // namespace velvane
