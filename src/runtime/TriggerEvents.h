#pragma once
// The track triggers: fire the level's theme changes and screen-filter changes as the ball
// passes their rows. A change applies once the ball is strictly beyond its row (z > row);
// changes on one row apply together, in list order; in one frame filters go before themes.
// At the hand-over and at a restart every change behind the ball is caught up at once.
#include <climits>
#include <optional>
#include <vector>

#include "level/FilterCapsule.h"
#include "level/ThemeCapsule.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "look/TrackLook.h"
#include "platform/ComponentRef.h"

namespace velvane {

class TriggerEvents : public Component {
public:
    ComponentRef<ThemeChanges> themeManager;
    /// Without one, filter changes are logged as errors and skipped.
    ComponentRef<FilterEffects> filterManager;
    /// The level's changes; missing until the level loader hands them over.
    std::optional<std::vector<FilterInfo>> filters;
    std::optional<std::vector<ThemeCapsule>> themes;
    Ref<SceneObject> ballPos;
    int nextFilterPos = INT_MIN, nextThemePos = INT_MIN;
    int endFilterPos = 0, endThemePos = 0;  // greatest row of the changes, at least 0
    bool noFilters = false, noThemes = false;

    /// Called once by the level loader: stores both lists, takes the ball from the globals and
    /// applies every change behind it.
    void SetValues(std::vector<FilterInfo> filters, std::vector<ThemeCapsule> themes);
    /// Back to the first change, then catches up to the ball again (first back to the starting
    /// look when no theme change lies behind the ball).
    void Restart();

protected:
    void Update() override;

private:
    void CatchUp();
    bool ThemeBehindBall() const;
    void FilterStep();
    void ThemeStep();
    bool FilterDue() const;
    bool ThemeDue() const;
    void ApplyFilter(const FilterInfo& entry);
};

}  // namespace velvane
