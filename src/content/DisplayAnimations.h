#pragma once
// The in-game display's animations, authored for normalized time 0..1 (the display drives
// them by hand from its own clock), and the state machine that holds them:
//   "UI_Start" (0.25 s)  the running display: result panel away, the percentage drops in;
//   "UI_Lose"  (2 s)     the result panel slides up, then its parts appear: the figures, the
//                        crowns, the pickups, the buttons;
//   "UI_Win"   (2 s)     the same with the win title; the figures and pickups are out by 0.375,
//                        where the display holds the clip while they count, and the crowns and
//                        buttons follow.
// The clips address the display's objects by these paths below the animated root.
#include <memory>

#include "platform/AnimationClip.h"
#include "platform/Animator.h"

namespace velvane {

namespace DisplayPaths {
inline constexpr const char* percent = "percent";
inline constexpr const char* result = "result";
inline constexpr const char* panel = "result/panel";
inline constexpr const char* winTitle = "result/panel/win title";
inline constexpr const char* loseTitle = "result/panel/lose title";
inline constexpr const char* figures = "result/panel/figures";
inline constexpr const char* crowns = "result/panel/crowns";
inline constexpr const char* pickups = "result/panel/pickups";
inline constexpr const char* buttons = "result/panel/buttons";
}  // namespace DisplayPaths

/// How far (layout units) the percentage starts above its place and the panel below its place.
inline constexpr float kPercentDrop = 72;
inline constexpr float kPanelRise = 760;

std::shared_ptr<AnimationClip> StartAnimation();
std::shared_ptr<AnimationClip> WinAnimation();
std::shared_ptr<AnimationClip> LoseAnimation();
/// The three clips as states of layer 0, named as the clips; "UI_Start" first.
std::shared_ptr<AnimatorController> DisplayAnimator();

}  // namespace velvane
