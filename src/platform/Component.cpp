/*
 * Implements the parts of a component that need its owner or the engine. Enable callbacks and
 * routines both depend on the owner being active in the hierarchy, and the enabledCalled flag
 * shared with Engine keeps OnEnable and OnDisable paired.
 */
#include "platform/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace velvane {

Transform& Component::transform() const { return owner->transform; }
Engine& Component::engine() const { return owner->engine(); }

void Component::SetEnabled(bool on) {
    if (enabledFlag == on) return;
    // On an inactive object only this flag changes; Engine::ComponentLive reads it when the object
    // goes live.
    enabledFlag = on;
    if (!owner || !owner->activeInHierarchy()) return;
    if (on && !enabledCalled) {
        // Set before the callback, so a nested SetEnabled(false) inside OnEnable still runs
        // OnDisable.
        enabledCalled = true;
        OnEnable();
    } else if (!on && enabledCalled) {
        enabledCalled = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const { return enabledFlag && owner && owner->activeInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner || !owner->activeInHierarchy()) {
        Log::Warning("a routine of " + TypeName() + " on '" + (owner ? owner->name : "?") +
                     "' was not started: its object is not active");
        return {};
    }
    // Must be set before any stop request: StopAllRoutines and Engine::StopRoutinesOf skip
    // components without it.
    startedRoutines = true;
    return engine().routines.Start(std::move(routine), this);
}

void Component::StopAllRoutines() {
    if (owner && startedRoutines) engine().routines.StopOwnedBy(this);
}

std::string Component::TypeName() const {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : typeid(*this).name();
    // The demangler allocates this buffer with malloc, so it is released with free, which also
    // accepts null.
    std::free(name);
    if (out.rfind("velvane::", 0) == 0) out.erase(0, 9);
    return out;
}

}  // namespace velvane
