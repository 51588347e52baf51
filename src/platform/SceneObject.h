#pragma once
// A scene object: a name, an active flag, a place in the object tree, a transform and
// components. Objects are created and owned by the Engine (CreateObject, Instantiate) and
// destroyed through it (Destroy, deferred to the end of the frame, children included).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/ObjectPool.h"
#include "platform/Trackable.h"
#include "platform/Transform.h"

namespace velvane {

class Component;
class Engine;

namespace detail {
/// Per-frame calls a component type may do something in.
enum FrameCall : std::uint8_t { kStartCall = 1, kUpdateCall = 2, kLateUpdateCall = 4 };

/// Which of Start, Update and LateUpdate components of type T may do something in: a call is
/// left out only when T is seen to keep Component's own empty one, so that the frame loop can
/// pass it by. An override it cannot see (a private or protected one) counts as doing something.
struct FrameCallProbe {
    template <typename T> static constexpr std::uint8_t Calls() {
        using Call = void (Component::*)();
        constexpr bool keepsStart = requires { requires std::is_same_v<decltype(&T::Start), Call>; };
        constexpr bool keepsUpdate = requires { requires std::is_same_v<decltype(&T::Update), Call>; };
        constexpr bool keepsLateUpdate = requires { requires std::is_same_v<decltype(&T::LateUpdate), Call>; };
        return (keepsStart ? 0 : kStartCall) | (keepsUpdate ? 0 : kUpdateCall) | (keepsLateUpdate ? 0 : kLateUpdateCall);
    }
};
}  // namespace detail

class SceneObject : public Trackable {
    using ComponentList = std::vector<std::unique_ptr<Component>, ObjectPool::Allocator<std::unique_ptr<Component>>>;

    // What the frame loop reads of every object, together at the start: the components, and how
    // many of them still wait for Start, have an Update, have a LateUpdate.
    ComponentList components;
    std::uint16_t unstarted = 0;
    std::uint16_t updaters = 0;
    std::uint16_t lateUpdaters = 0;
    bool live = false;

public:
    SceneObject(Engine& engine, std::string name);
    SceneObject(const SceneObject&) = delete;
    ~SceneObject() override;

    // Objects are made and destroyed all the time while a scene runs: their memory is pooled.
    static void* operator new(std::size_t size) { return ObjectPool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { ObjectPool::Free(block, size); }

    std::string name;
    std::string tag;
    int layer = 0;
    Transform transform{*this};

    Engine& engine() const { return *owner; }

    bool activeSelf() const { return activeFlag; }
    bool activeInHierarchy() const { return live; }
    void SetActive(bool on);
    /// Templates are never live: they are the originals that Instantiate copies.
    bool isTemplate() const { return templateFlag; }
    bool destroyPending() const { return destroyFlag; }

    SceneObject* parent() const { return parentObject; }
    const std::vector<SceneObject*>& children() const { return childObjects; }
    size_t ChildCount() const { return childObjects.size(); }
    SceneObject* Child(size_t index) const { return index < childObjects.size() ? childObjects[index] : nullptr; }
    /// The child with this name; "a/b" walks down the tree.
    SceneObject* Find(std::string_view path) const;
    SceneObject& Root();
    /// Re-parents the object; with `worldPositionStays` its world position, rotation and scale are kept.
    void SetParent(SceneObject* newParent, bool worldPositionStays = true);
    bool IsChildOf(const SceneObject& other) const;

    /// Keeps this object's tree alive when another scene is loaded.
    void DontDestroyOnLoad();
    bool keptOnLoad() const;

    template <typename T, typename... A> T& AddComponent(A&&... args);
    template <typename T> T* GetComponent() const;
    template <typename T> std::vector<T*> GetComponents() const;
    /// Searches this object, then its parents.
    template <typename T> T* GetComponentInParent() const;
    /// Searches this object, then its children depth first (inactive ones only when asked).
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const ComponentList& Components() const { return components; }

private:
    friend class Engine;
    friend class Component;

    void Attach(std::unique_ptr<Component> c, std::unique_ptr<Component> (*cloner)(const Component&), std::uint8_t frameCalls);
    /// Counts the component's per-frame calls in (`by` 1) or out (-1).
    void CountFrameCalls(const Component& c, int by);
    template <typename T> void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Engine* owner;
    SceneObject* parentObject = nullptr;
    std::vector<SceneObject*> childObjects;
    bool activeFlag = true;
    bool templateFlag = false;
    bool destroyFlag = false;
    bool keepOnLoad = false;
    bool dead = false;  // destroyed, waiting to be freed
    std::uint64_t sequence = 0;  // creation order, given by the engine
};

template <typename T, typename... A> T& SceneObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    Attach(
        std::move(c),
        [](const Component& src) -> std::unique_ptr<Component> {
            if constexpr (std::is_copy_constructible_v<T>) return std::make_unique<T>(static_cast<const T&>(src));
            else return nullptr;
        },
        detail::FrameCallProbe::Calls<T>());
    return ref;
}

template <typename T> T* SceneObject::GetComponent() const {
    for (auto& c : components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <typename T> std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <typename T> T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parentObject)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <typename T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !live && !templateFlag) return;
    if (!includeInactive && templateFlag && !activeFlag) return;
    for (auto& c : components) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (SceneObject* child : childObjects) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <typename T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <typename T> std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

}  // namespace velvane
