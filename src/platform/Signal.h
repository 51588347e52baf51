#pragma once
// A process-wide notification with subscribers called in subscription order. A Subscription
// leaves the signal when it is destroyed, so a component that keeps its Subscription as a
// field stops listening when the component goes away.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace velvane {

namespace detail {
struct SignalBase {
    virtual ~SignalBase() = default;
    virtual void Remove(unsigned id) = 0;
};
}  // namespace detail

class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::SignalBase*> owner, unsigned id) : owner(std::move(owner)), id(id) {}
    Subscription(Subscription&& o) noexcept : owner(std::move(o.owner)), id(o.id) { o.owner.reset(); }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            owner = std::move(o.owner);
            id = o.id;
            o.owner.reset();
        }
        return *this;
    }
    // A copy (a cloned component) is not subscribed: the clone subscribes itself when it wakes.
    Subscription(const Subscription&) {}
    Subscription& operator=(const Subscription&) {
        Reset();
        return *this;
    }
    ~Subscription() { Reset(); }

    /// Leaves the signal now (also safe when the signal is already gone).
    void Reset() {
        if (auto p = owner.lock()) (*p)->Remove(id);
        owner.reset();
    }
    bool Active() const { return !owner.expired(); }

private:
    std::weak_ptr<detail::SignalBase*> owner;
    unsigned id = 0;
};

template <typename... Args>
class Signal : public detail::SignalBase {
public:
    using Handler = std::function<void(Args...)>;

    Signal() : self(std::make_shared<detail::SignalBase*>(this)) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    /// Adds a handler; keep the returned Subscription as long as you want to be called.
    [[nodiscard]] Subscription Subscribe(Handler h) {
        unsigned id = ++nextId;
        slots.push_back({id, std::move(h)});
        return Subscription(self, id);
    }
    /// Member-function form: `events.Subscribe(this, &DoorGate::Trigger)`.
    template <typename T, typename R, typename... P>
    [[nodiscard]] Subscription Subscribe(T* obj, R (T::*fn)(P...)) {
        return Subscribe([obj, fn](Args... a) { (obj->*fn)(a...); });
    }

    /// Calls every handler in subscription order. Handlers added during the call are not called
    /// this time; handlers removed during the call are skipped.
    void Invoke(Args... args) {
        const unsigned last = nextId;
        ++depth;
        for (size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].id > last) break;
            if (!slots[i].handler) continue;
            auto h = slots[i].handler;  // the handler may unsubscribe itself
            h(args...);
        }
        if (--depth == 0) Compact();
    }
    size_t Count() const {
        return std::count_if(slots.begin(), slots.end(), [](const Slot& s) { return bool(s.handler); });
    }

private:
    struct Slot {
        unsigned id;
        Handler handler;
    };
    void Remove(unsigned id) override {
        for (auto& s : slots)
            if (s.id == id) s.handler = nullptr;
        if (depth == 0) Compact();
    }
    void Compact() {
        std::erase_if(slots, [](const Slot& s) { return !s.handler; });
    }
    std::shared_ptr<detail::SignalBase*> self;
    std::vector<Slot> slots;
    unsigned nextId = 0;
    int depth = 0;
};

}  // namespace velvane
