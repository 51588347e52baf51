#pragma once
// A bounce easing: a straight approach from startPos to endPos, then bounces back towards
// startPos, each one keeping `elasticity` of the speed before it, until the bounce limit.
// The turret's head lands with it; so do the main menu's buttons.
namespace velvane {

struct DropEasing {
    float elasticity = 0;  // share of speed kept at each bounce
    float gravity = 0;     // deceleration of a bounce, units per second squared
    float nMax = 0;        // bounces 1 .. nMax - 1 are played
    float distancing = 0;  // duration of the approach, seconds

    DropEasing(float elasticity, float gravity, float nMax, float distancing);
    void SetValues(float elasticity, float gravity, float nMax, float distancing);

    /// The position at time tm (seconds since the start).
    float GetAnimationEasing(float startPos, float endPos, float tm) const;
};

}  // namespace velvane
