#pragma once
// Forward motion of the play scene: every frame it moves the ball, the camera rig and the
// progress marker along the track at the level speed, turns the pointer into the ball's
// sideways target, lets the rig follow the ball sideways, and slows the rig to a stop once the
// run is won or lost.
//
// At creation (Awake) it places the three objects at their start points, moved forward by the
// start row; wire `ball`, `cameraPos`, `progress` and `camera` before the object goes live.
#include <array>

#include <glm/vec3.hpp>

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace velvane {

/// Steering gain, steering smoothing time in seconds, and the screen shape (width ÷ height)
/// the gain is tuned for: on every screen the pointer's share of the width steers as it would
/// on a screen of this shape, so a tall screen still reaches the outer lanes.
struct BallSteering {
    float sense = 15;
    float speed = 0.05f;
    float aspect = 16.0f / 9.0f;
};

/// Camera-follow divisor (rewritten every frame from the screen shape) and smoothing time.
struct CameraFollow {
    float divider = 0.75f;
    float speed = 0.05f;
};

class ProgressTracking : public Component {
public:
    Ref<Camera> camera;          // maps the pointer into the world
    Ref<SceneObject> ball;
    Ref<SceneObject> cameraPos;  // the camera rig
    Ref<SceneObject> progress;   // the progress marker
    BallSteering ballSet;
    CameraFollow cameraSet;
    float levelSpeed = 8;        // units per second; the level loader sets it from the header
    float sensePref = 1;         // from the stored setting "Sensibility"
    bool rolling = true;         // the ball advances only while set
    bool run = false;
    bool lose = false;
    bool win = false;
    bool track = true;           // steering on; off in preview runs
    float cameraSpeed = 0;       // forward speed of the rig
    float speed = -1;            // rig speed captured at the first frame of a win; -1 not yet
    /// Start positions of camera rig, ball and progress marker.
    std::array<glm::vec3, 3> StartPoint{};
    /// Smoothing velocities of the ball's and the rig's sideways motion.
    std::array<float, 2> smooth{};

    void StartLevel() { run = true; }
    /// 1 run, 2 lose, 3 reset positions, 4 win; other values do nothing.
    void ProcessLevel(int id);
    /// Everything back to the start points; run, win and lose cleared, rig at level speed.
    void ResetPoses();
    /// Moves the start points `dz` along the track (the run's start moved).
    void ShiftStart(float dz);

    /// The ball's steering target x for a pointer at `screen` (pixels), through `camera`, with
    /// the screen's width taken as `ballSet.aspect` times its height.
    float SteeringTarget(const glm::vec3& screen) const;

protected:
    void Awake() override;
    void Update() override;

private:
    void Steer(float dt);
    void FollowBall(float dt);
    void Advance(float dt);
    void SlowDown(float dt);
};

}  // namespace velvane
