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
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>

#include "platform/ObjectPool.h"
#include "platform/Routine.h"
#include "platform/Trackable.h"

namespace velvane {

class SceneObject;
class Transform;
class Engine;

namespace detail {
struct FrameCallProbe;  // SceneObject.h
}

class Component : public Trackable {
public:
    Component() = default;
    Component(const Component& o) : Trackable(o), enabledFlag(o.enabledFlag) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    // Components are made and destroyed all the time while a scene runs: their memory is pooled
    // (the size handed back is that of the derived class, through the virtual destructor).
    static void* operator new(std::size_t size) { return ObjectPool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { ObjectPool::Free(block, size); }
    // Over-aligned components keep the ordinary allocator, which honours their alignment.
    static void* operator new(std::size_t size, std::align_val_t a) { return ::operator new(size, a); }
    static void operator delete(void* block, std::size_t, std::align_val_t a) noexcept { ::operator delete(block, a); }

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
    /// Owned routines are started here only: the engine looks for them on components that did.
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
    friend struct detail::FrameCallProbe;

    SceneObject* owner = nullptr;
    bool enabledFlag = true;
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;  // OnEnable ran without a matching OnDisable yet
    bool destroyPending = false;
    bool startedRoutines = false;  // has owned a routine: it may still own some
    std::uint8_t frameCalls = 0;  // detail::FrameCall: the calls it may do something in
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
