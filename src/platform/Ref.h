#pragma once
// Ref<T>: a weak reference to a scene object or component. It reads as empty once the target
// has been destroyed (at the end of the frame of its Destroy), so code can always ask "does it
// still exist" instead of holding a pointer that may dangle.
//
// Copies made while an object tree is instantiated are re-pointed at the clone of their
// target when the target is part of the same tree (so a prefab's internal wiring carries over).
#include <algorithm>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Trackable.h"

namespace velvane {

class RefBase;

namespace detail {
/// While an object tree is cloned: every original with its copy, and every Ref copied, so the
/// Refs that point into the tree can be re-pointed at the copies once the tree is complete.
/// Flat lists, reused from clone to clone, so a clone allocates nothing here once warmed up.
struct CloneContext {
    std::vector<std::pair<const Trackable*, Trackable*>> clones;  // original, copy
    std::vector<std::pair<RefBase*, const Trackable*>> refs;      // copied Ref, its target
    static CloneContext*& Current() {
        static CloneContext* current = nullptr;
        return current;
    }
    void Clear() {
        clones.clear();
        refs.clear();
    }
    void Finish();
};
}  // namespace detail

class RefBase {
public:
    RefBase() = default;
    explicit RefBase(Trackable* t) { Set(t); }
    RefBase(const RefBase& o) : target(o.target), token(o.token) { Record(); }
    RefBase& operator=(const RefBase& o) {
        target = o.target;
        token = o.token;
        Record();
        return *this;
    }

    /// The target if it still exists, else nullptr.
    Trackable* GetBase() const { return target && !token.expired() ? target : nullptr; }
    void Set(Trackable* t) {
        target = t;
        token = t ? t->Token() : std::weak_ptr<char>();
    }
    void Reset() { Set(nullptr); }

private:
    void Record() {
        if (auto* ctx = detail::CloneContext::Current(); ctx && target) ctx->refs.emplace_back(this, target);
    }
    Trackable* target = nullptr;
    std::weak_ptr<char> token;
};

inline void detail::CloneContext::Finish() {
    // A tree holds few Refs: looking each up among the copies beats sorting the copies, until
    // there are many of both.
    auto byOriginal = [](const auto& a, const auto& b) { return std::less<const Trackable*>()(a.first, b.first); };
    const bool sorted = refs.size() > 16 && clones.size() > 64;
    if (sorted) std::sort(clones.begin(), clones.end(), byOriginal);
    for (auto& entry : refs) {
        RefBase* ref = entry.first;
        const Trackable* old = entry.second;  // a plain variable: lambdas cannot capture bindings everywhere
        const std::pair<const Trackable*, Trackable*> key{old, nullptr};
        auto it = sorted ? std::lower_bound(clones.begin(), clones.end(), key, byOriginal)
                         : std::find_if(clones.begin(), clones.end(), [&](const auto& c) { return c.first == old; });
        if (it != clones.end() && it->first == old) ref->Set(it->second);
    }
    Clear();
}

template <typename T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* t) : RefBase(Upcast(t)) {}
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& o) : RefBase(static_cast<const RefBase&>(o)) {}

    Ref& operator=(T* t) {
        Set(Upcast(t));
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }

    T* Get() const { return static_cast<T*>(GetBase()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Compared as Trackables, so that a Ref to a class only declared here compares too.
    bool operator==(const Ref& o) const { return GetBase() == o.GetBase(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    static Trackable* Upcast(T* t) { return t; }
};

}  // namespace velvane
