#pragma once
// A weak reference to a component held through an interface it implements, so one layer can
// call a component of a higher layer without knowing its class.
#include <cstddef>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace velvane {

/// A weak reference to a component through an interface it implements: empty once the
/// component is destroyed, or when it does not implement I.
template <typename I>
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(std::nullptr_t) {}
    ComponentRef(Component* c) : target(c) {}
    /// From the interface of a component (empty when `i` is not a component's).
    static ComponentRef Of(I* i) { return ComponentRef(dynamic_cast<Component*>(i)); }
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

}  // namespace velvane
