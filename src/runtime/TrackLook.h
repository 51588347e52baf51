#pragma once
// What the track triggers hand their changes to: the theme manager applies theme changes, the
// filter manager runs screen-filter changes. The looks themselves live elsewhere; the runtime
// only knows these two small interfaces, implemented by components of the scene and reached
// through weak references (ComponentRef).
//
// TrackLookRecorder is the scene's stand-in until the looks exist: it does nothing to the
// picture and keeps every request, in the order they came, for headless runs and tests.
#include <string>
#include <vector>

#include "level/ThemeCapsule.h"
#include "platform/Component.h"
#include "platform/Ref.h"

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

/// A weak reference to a component through an interface it implements: empty once the
/// component is destroyed, or when it does not implement I.
template <typename I>
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(std::nullptr_t) {}
    ComponentRef(Component* c) : target(c) {}
    ComponentRef& operator=(Component* c) {
        target = c;
        return *this;
    }
    I* Get() const { return dynamic_cast<I*>(target.Get()); }
    I* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    Ref<Component> target;
};

class TrackLookRecorder : public Component, public ThemeChanges, public FilterEffects {
public:
    enum class Kind { Theme, Filter, DisableAll };
    struct Request {
        Kind kind;
        ThemeCapsule theme;             // Theme
        float pos = 0;                  // Filter
        std::vector<std::string> args;  // Filter
    };
    std::vector<Request> requests;

    void CompleteChange(const ThemeCapsule& theme) override;
    void SetEffect(float pos, const std::vector<std::string>& args) override;
    void DisableAll() override;
};

}  // namespace velvane
