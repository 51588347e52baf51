#pragma once
// A piece of behaviour on a scene object. Override the lifecycle calls you need:
//   Awake      once, when the object is first live (created active, or first activated)
//   OnEnable   each time the component becomes enabled on a live object (right after Awake too)
//   Start      once, before the component's first Update
//   Update     every frame, while enabled on an active object
//   LateUpdate every frame, after all Updates and the routines
//   OnDisable  when disabled, deactivated or destroyed while enabled
//   OnDestroy  when destroyed (end of the frame of Destroy), if it was awake
// Components are copied when their object is instantiated: keep fields copyable (Ref<T>,
// values, Subscription) and subscribe to signals in Awake or OnEnable.
#include <memory>
#include <string>

#include "platform/Routine.h"
#include "platform/Trackable.h"

namespace velvane {

class SceneObject;
class Transform;
class Engine;

class Component : public Trackable {
public:
    Component() = default;
    Component(const Component& o) : Trackable(o), enabledFlag(o.enabledFlag) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    SceneObject& gameObject() const { return *owner; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabledFlag; }
    void SetEnabled(bool on);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInParent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;

    /// Starts a routine owned by this component: it ends with the object (destroy or deactivate).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle) { handle.Stop(); }
    void StopAllRoutines();

    /// The component's type name, for messages.
    std::string TypeName() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Engine;

    SceneObject* owner = nullptr;
    bool enabledFlag = true;
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;  // OnEnable ran without a matching OnDisable yet
    bool destroyPending = false;
    std::unique_ptr<Component> (*cloner)(const Component&) = nullptr;
};

}  // namespace velvane

#include "platform/SceneObject.h"

namespace velvane {
template <typename T> T* Component::GetComponent() const { return owner->GetComponent<T>(); }
template <typename T> T* Component::GetComponentInParent() const { return owner->GetComponentInParent<T>(); }
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
}  // namespace velvane
