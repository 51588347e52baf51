/*
 * Poses one animator by hand: each frame the clock `progress` becomes a normalized time for the
 * state that `executionType` selects. StartPlay and Finish choose the phase, rewind the clock and
 * switch updates on or off; Update then advances it and refreshes the figures from what Finish
 * stored. The level's maxima have to be in place before Finish, which picks the indicators from
 * them.
 */
#include "ui/UIController.h"

#include "core/NumberFormat.h"
#include "level/LevelHeader.h"
#include "platform/MathUtil.h"
#include "platform/Time.h"

namespace velvane {
namespace {

// The figures count between these clock times.
constexpr float kCountFrom = 1.0f, kCountTo = 2.25f;

void SetShown(const Ref<SceneObject>& object, bool on) {
    if (SceneObject* o = object.Get(); o && o->activeSelf() != on) o->SetActive(on);
}

void SetNumber(const Ref<Label>& label, int value) {
    if (Label* l = label.Get()) l->SetText(NumberFormat().Format(std::int32_t(value)));
}

/// max × how far the count has come, never beyond what was collected.
int Counted(float fraction, int max, int collected) {
    // The count runs at the pace of `max` and stops early: with 10 in the level and 4 collected it
    // stands at 4 from a fraction of 0.4 on.
    return RoundToInt(Clamp(fraction * float(max), 0.0f, float(collected)));
}

}  // namespace

void UIController::Awake() {
    if (Animator* a = anim.Get()) a->speed = 0;  // the clock is ours
    Show(kStart, 0);
}

void UIController::StartPlay(bool restart) {
    progress = 0;
    executionType = kStarting;
    // A restart holds the first frame with updates off; the clock moves only after a later call
    // with false.
    if (restart) {
        Show(kStart, 0);
        SetEnabled(false);
        return;
    }
    SetEnabled(true);
}

void UIController::Finish(int ucrowns, int ugems, int uboxes, float percent) {
    crowns = ucrowns;
    gems = ugems;
    boxes = uboxes;
    SetNumber(maxGems, gemsMax);
    SetNumber(maxBoxes, boxMax);

    // At most one slot group matches, and a maximum of 0 hides all three.
    for (int i = 0; i < 3; ++i) SetShown(crownIndicators[size_t(i)], crownMax == i + 1);
    SetShown(gemsIndicators, gemsMax != 0);
    SetShown(boxesIndicators, boxMax != 0);

    percentage = percent;
    // The marks are cumulative: two crowns light both the first and the second set.
    for (const Ref<SceneObject>& mark : crown1) SetShown(mark, crowns > 0);
    for (const Ref<SceneObject>& mark : crown2) SetShown(mark, crowns > 1);
    SetShown(crown3, crowns > 2);

    // The comparison is exact, so 99.9 still opens the loss panel.
    executionType = percent == 100.0f ? kWon : kLost;
    progress = 0;
    SetEnabled(true);
}

void UIController::SetLevelInfo(const std::string& name) {
    if (name == "null") return;
    if (Label* l = levelName.Get()) l->SetText(name);
}

void UIController::SetLevelAuthor(const std::string& author) {
    if (!LevelHeader::NamesAuthor(author)) return;
    if (Label* l = levelAuthor.Get()) l->SetText(author);
}

void UIController::Update() {
    // Handled before the clock advances, and cleared so that one request stops one run.
    // `executionType` and the pose on screen stay as they are.
    if (reset) {
        reset = false;
        progress = 0;
        SetEnabled(false);
        return;
    }
    progress += Time::DeltaTime();
    const float t = progress;
    switch (executionType) {
        case kStarting:
            Show(kStart, 4.0f * t);  // a quarter of a second
            // Tested after Show, so the frame that passes 0.25 still sets the animation to its end
            // before updates stop.
            if (t > 0.25f) SetEnabled(false);
            break;
        case kLost: UpdateLoss(t); break;
        case kWon: UpdateWin(t); break;
        default: break;
    }
}

void UIController::UpdateLoss(float t) {
    const float P = percentage;
    Show(kLose, Clamp01(0.5f * t));
    // For a run of 40 percent the figure stops at 1 + 1.25 × 0.4 = 1.5 seconds, and the pickups
    // start a quarter of a second later, at 1.75.
    CountPercentage(t, P);
    // The pickups follow once the percentage has stopped at the run's figure.
    CountPickups(t, 1.0f + 1.25f * P / 100.0f + 0.25f);
}

void UIController::UpdateWin(float t) {
    // The panel holds at 0.375 while the figures count; a level without crowns and gems has
    // nothing to count and skips ahead.
    const bool counts = crownMax != 0 || gemsMax != 0;
    const float c = counts ? 1.0f : 0.0f;
    const float b = counts ? 0.5f : 2.5f;
    float n = Clamp(0.5f * t, 0.0f, 0.375f);
    // With figures to count, the hold lasts until t = 3.75, where 0.5 × (t - 3) passes 0.375, and
    // the panel ends at t = 5. Without them it jumps to 0.75 just after t = 2.5 and ends at t = 3.
    if (t > 2.5f + c) n = Clamp(0.5f * (b + t - 3.5f), 0.375f, 1.0f);
    Show(kWin, n);
    CountPercentage(t, 100.0f);
    CountPickups(t, 2.5f);
}

void UIController::CountPercentage(float t, float percent) {
    const float f = InverseLerp(kCountFrom, kCountTo, t);
    if (Label* l = finalPercentage.Get())
        l->SetText(NumberFormat().Format(std::int32_t(RoundToInt(Clamp(f * 100.0f, 0.0f, percent)))) + "%");
    if (Image* bar = finalProgress.Get()) bar->SetFillAmount(Clamp(f, 0.0f, percent / 100.0f));
}

void UIController::CountPickups(float t, float start) {
    const float f = InverseLerp(start, start + 1.0f, t);
    SetNumber(gemsAmount, Counted(f, gemsMax, gems));
    SetNumber(boxesAmount, Counted(f, boxMax, boxes));
}

void UIController::Show(std::string_view state, float normalizedTime) {
    if (Animator* a = anim.Get()) a->Play(state, 0, normalizedTime);
}

}  // namespace velvane
