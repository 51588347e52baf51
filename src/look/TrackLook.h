#pragma once
// What the track triggers hand their changes to: the theme manager applies theme changes, the
// filter manager runs screen-filter changes. The runtime knows only these two interfaces and
// reaches the components that implement them through ComponentRef.
#include <string>
#include <vector>

#include "level/ThemeCapsule.h"

namespace velvane {

/// Applies theme change records (theme, mover mode and level styles).
class ThemeChanges {
public:
    virtual ~ThemeChanges() = default;
    virtual void CompleteChange(const ThemeCapsule& theme) = 0;
};

/// Runs screen-filter changes along the track.
class FilterEffects {
public:
    virtual ~FilterEffects() = default;
    /// `pos` is the row at which the change was triggered; `args` its filter change texts.
    virtual void SetEffect(float pos, const std::vector<std::string>& args) = 0;
    /// Stops every running transition and switches every filter off (restart).
    virtual void DisableAll() = 0;
};

}  // namespace velvane
