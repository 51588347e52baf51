#pragma once
// The in-game display of the play scene: the start of a run and the result panels, played on
// one animation state machine ("UI_Start", "UI_Win", "UI_Lose" on layer 0) whose clock is this
// component's own. Every frame while enabled it sets the animation's normalized time from its
// clock and counts the result figures (percentage, progress bar, gems, boxes) up in step.
//
//   disabled -> start (0.25 s, then disabled) -> ... -> result (win or loss: stays enabled,
//   holding the panel at its last frame) -> a restart runs the start again.
//
// The ball and game state reach it as their RunDisplay, the level loader as its
// LevelInfoDisplay (which also carries `gemsMax`, `crownMax` and `boxMax`).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"
#include "runtime/LevelLoader.h"
#include "runtime/RunDisplay.h"

namespace velvane {

class UIController : public Component, public RunDisplay, public LevelInfoDisplay {
public:
    static constexpr std::string_view kStart = "UI_Start";
    static constexpr std::string_view kWin = "UI_Win";
    static constexpr std::string_view kLose = "UI_Lose";
    enum ExecutionType : std::uint8_t { kNone = 0, kStarting = 1, kWon = 2, kLost = 3 };

    bool reset = false;          // request: stop and rewind the clock at the next frame
    int gems = 0, boxes = 0, crowns = 0;  // collected in the finished run
    float percentage = 0;        // of the finished run

    Ref<Label> finalPercentage;
    Ref<Label> maxGems, maxBoxes;
    Ref<Label> gemsAmount, boxesAmount;
    Ref<Label> levelName, levelAuthor;
    Ref<Image> finalProgress;    // the progress bar's fill, 0..1
    std::array<Ref<SceneObject>, 3> crownIndicators;  // slots of levels with 1, 2 and 3 crowns
    std::vector<Ref<SceneObject>> crown1, crown2;     // first and second crown earned
    Ref<SceneObject> crown3;                          // third crown earned
    Ref<SceneObject> gemsIndicators, boxesIndicators;
    Ref<Animator> anim;

    std::uint8_t executionType = kNone;
    float progress = 0;          // the display clock in seconds

    /// true shows the start animation at its beginning and stops the clock; false runs it.
    void StartPlay(bool restart) override;
    /// Opens the result panel; percent 100 is a win.
    void Finish(int ucrowns, int ugems, int uboxes, float percent) override;
    /// Shows the level's name, unless it is "null".
    void SetLevelInfo(const std::string& name) override;
    /// Shows the level's author, unless the header's field names none (LevelHeader::NamesAuthor).
    void SetLevelAuthor(const std::string& author) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Show(std::string_view state, float normalizedTime);
    void UpdateLoss(float t);
    void UpdateWin(float t);
    /// The percentage figure and the bar, counted up to `percent` between 1 and 2.25 seconds.
    void CountPercentage(float t, float percent);
    /// The collected gems and boxes, counted up between `start` and `start` + 1 seconds.
    void CountPickups(float t, float start);
};

}  // namespace velvane
