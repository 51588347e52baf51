#include "runtime/TriggerEvents.h"

#include <algorithm>
#include <utility>

#include "core/MainValues.h"
#include "platform/Log.h"

namespace velvane {

namespace {

/// Walks the entries: applies those on row `next`, flags the end when `next` is the last row,
/// and moves `next` on to the smallest row beyond it (0 when there is none).
template <typename Entry, typename RowOf, typename ApplyFn>
void Step(const std::optional<std::vector<Entry>>& list, int& next, int end, bool& done, RowOf rowOf,
          ApplyFn apply) {
    if (!list) {
        done = true;
        return;
    }
    if (list->empty()) done = true;
    std::optional<int> following;
    for (const Entry& e : *list) {
        const int row = rowOf(e);
        if (row == next) apply(e);
        if (next == end) done = true;
        if (row > next && (!following || row < *following)) following = row;
    }
    next = following.value_or(0);
}

template <typename Entry, typename RowOf>
int GreatestRow(const std::vector<Entry>& list, RowOf rowOf) {
    int end = 0;
    for (const Entry& e : list) end = std::max(end, rowOf(e));
    return end;
}

int FilterRow(const FilterInfo& f) { return f.pos; }
int ThemeRow(const ThemeCapsule& t) { return t.Tile; }

}  // namespace

void TriggerEvents::SetValues(std::vector<FilterInfo> newFilters, std::vector<ThemeCapsule> newThemes) {
    filters = std::move(newFilters);
    themes = std::move(newThemes);
    ballPos = GlobalValues::MainValues::ball;
    endFilterPos = GreatestRow(*filters, FilterRow);
    endThemePos = GreatestRow(*themes, ThemeRow);
    CatchUp();
}

void TriggerEvents::Restart() {
    nextFilterPos = INT_MIN;
    nextThemePos = INT_MIN;
    noFilters = false;
    noThemes = false;
    // A level whose first theme change lies ahead of the start would otherwise replay with the
    // last run's look: it gets the look a fresh load starts with (theme 0, every style 0).
    if (!ThemeBehindBall())
        if (ThemeChanges* manager = themeManager.Get()) manager->CompleteChange(ThemeCapsule{});
    CatchUp();
}

bool TriggerEvents::ThemeBehindBall() const {
    if (!ballPos || !themes) return false;
    const float z = ballPos->transform.position().z;
    for (const ThemeCapsule& t : *themes)
        if (float(t.Tile) < z) return true;
    return false;
}

bool TriggerEvents::FilterDue() const { return ballPos && !noFilters && ballPos->transform.position().z > float(nextFilterPos); }
bool TriggerEvents::ThemeDue() const { return ballPos && !noThemes && ballPos->transform.position().z > float(nextThemePos); }

void TriggerEvents::Update() {
    if (FilterDue()) FilterStep();
    if (ThemeDue()) ThemeStep();
}

void TriggerEvents::CatchUp() {
    // Each step moves its position strictly on or sets its flag, so both loops end.
    while (FilterDue()) FilterStep();
    while (ThemeDue()) ThemeStep();
}

void TriggerEvents::FilterStep() {
    Step(filters, nextFilterPos, endFilterPos, noFilters, FilterRow, [this](const FilterInfo& f) { ApplyFilter(f); });
}

void TriggerEvents::ThemeStep() {
    Step(themes, nextThemePos, endThemePos, noThemes, ThemeRow, [this](const ThemeCapsule& t) {
        if (ThemeChanges* manager = themeManager.Get()) manager->CompleteChange(t);
    });
}

void TriggerEvents::ApplyFilter(const FilterInfo& entry) {
    if (FilterEffects* manager = filterManager.Get()) manager->SetEffect(float(entry.pos), entry.data);
    else Log::Error("There is no FilterManager yet");
}

}  // namespace velvane
