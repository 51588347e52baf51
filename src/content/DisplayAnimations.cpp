#include "content/DisplayAnimations.h"

#include <optional>
#include <string>

#include "ui/UIController.h"

namespace velvane {
namespace {

constexpr float kResultLength = 2;  // seconds: the loss panel's clock runs at half speed
constexpr float kPanelIn = 0.5f;    // seconds the panel takes to slide up

/// A key of the height alone: the other axes keep what the layout gives them.
VectorKey Height(float time, float y) { return VectorKey(time, std::nullopt, y, std::nullopt); }

/// Hidden until `time`, shown from then on.
void AppearAt(AnimationClip& clip, const char* path, float time) {
    clip.Active(path, {{0.0f, false}, {time, true}});
}

/// The result panel of a win or a loss: what both share, with `title` shown and `other` hidden.
/// The parts appear at the given clip seconds.
std::shared_ptr<AnimationClip> ResultAnimation(std::string_view name, const char* title, const char* other,
                                              float figures, float pickups, float crowns, float buttons) {
    auto clip = std::make_shared<AnimationClip>(std::string(name), kResultLength, 60);
    clip->Active(DisplayPaths::result, {{0.0f, true}});
    clip->Active(DisplayPaths::percent, {{0.0f, false}});  // the panel shows the figure now
    clip->Active(title, {{0.0f, true}});
    clip->Active(other, {{0.0f, false}});
    clip->Position(DisplayPaths::panel, {Height(0.0f, -kPanelRise), Height(kPanelIn, 0.0f)}, Interpolation::Smooth);
    AppearAt(*clip, DisplayPaths::figures, figures);
    AppearAt(*clip, DisplayPaths::pickups, pickups);
    AppearAt(*clip, DisplayPaths::crowns, crowns);
    AppearAt(*clip, DisplayPaths::buttons, buttons);
    return clip;
}

}  // namespace

std::shared_ptr<AnimationClip> StartAnimation() {
    auto clip = std::make_shared<AnimationClip>(std::string(UIController::kStart), 0.25f, 60);
    clip->Active(DisplayPaths::result, {{0.0f, false}});
    clip->Active(DisplayPaths::percent, {{0.0f, true}});
    clip->Position(DisplayPaths::percent, {Height(0.0f, kPercentDrop), Height(0.25f, 0.0f)}, Interpolation::Smooth);
    return clip;
}

std::shared_ptr<AnimationClip> LoseAnimation() {
    // The display runs it at half speed: clip seconds are clock seconds. The figure counts from
    // 1 s and the pickups from 1.25 s at the earliest; the buttons come at 1.5 s.
    return ResultAnimation(UIController::kLose, DisplayPaths::loseTitle, DisplayPaths::winTitle, 0.5f, 0.9f, 0.7f,
                           1.5f);
}

std::shared_ptr<AnimationClip> WinAnimation() {
    // Held at 0.375 (clip 0.75 s) while the figure and pickups count: both are out by then.
    // The crowns and the buttons come as the display lets the clip run on (a level with nothing
    // to count jumps to 0.75, where the buttons are).
    return ResultAnimation(UIController::kWin, DisplayPaths::winTitle, DisplayPaths::loseTitle, 0.5f, 0.65f, 0.8f,
                           1.5f);
}

std::shared_ptr<AnimatorController> DisplayAnimator() {
    auto c = std::make_shared<AnimatorController>("in-game display");
    c->AddState(0, std::string(UIController::kStart), StartAnimation());
    c->AddState(0, std::string(UIController::kWin), WinAnimation());
    c->AddState(0, std::string(UIController::kLose), LoseAnimation());
    return c;
}

}  // namespace velvane
