#pragma once
// Stepwise routines as C++20 coroutines.
//
//   Routine Blink() {
//       co_await Seconds(0.5f);        // scaled time
//       co_await NextFrame();
//       co_await Until([&] { return done; });
//       co_await Other();              // runs Other now, resumes in the frame it ends
//   }
//   RoutineHandle h = StartRoutine(Blink());   // (a Component method)
//
// Starting a routine runs it at once up to its first wait. Every wait lasts at least until the
// next frame; waits are checked after every Update of a frame, in the order the routines were
// started. A routine ends when it returns, when it is stopped through its handle, or when its
// component's object is destroyed or deactivated. A routine that awaits another resumes in the
// same frame the other one ends. An exception escaping a routine is logged and ends it.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace velvane {

class Component;
class RoutineScheduler;

enum class WaitKind { None, Frame, Seconds, Until, Routine };

class [[nodiscard]] Routine {
public:
    struct promise_type {
        uint64_t id = 0;
        RoutineScheduler* scheduler = nullptr;
        WaitKind wait = WaitKind::None;
        uint64_t waitFrame = 0;
        double waitUntil = 0;
        std::function<bool()> predicate;
        uint64_t waitFor = 0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle(o.handle) { o.handle = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle) handle.destroy();
            handle = o.handle;
            o.handle = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }

    /// Hands the coroutine frame over (to the scheduler).
    Handle Release() {
        Handle h = handle;
        handle = {};
        return h;
    }

    struct ChildAwaiter;
    /// `co_await Child()`: starts the child on the same component and waits for its end.
    ChildAwaiter operator co_await() &&;

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

/// Refers to a started routine; a default or finished handle is not running.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(RoutineScheduler* s, uint64_t id) : scheduler(s), id(id) {}
    bool Running() const;
    void Stop();
    uint64_t Id() const { return id; }

    struct Awaiter;
    /// `co_await handle`: waits until that routine has ended.
    Awaiter operator co_await() const;

private:
    RoutineScheduler* scheduler = nullptr;
    uint64_t id = 0;
};

/// Runs the routines of one engine.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    /// Takes the routine, runs it up to its first wait; `owner` may be null (a routine of the engine itself).
    RoutineHandle Start(Routine routine, Component* owner, uint64_t parent = 0);
    bool Running(uint64_t id) const { return entries.count(id) != 0; }
    void Stop(uint64_t id);
    void StopOwnedBy(const Component* owner);
    void StopAll();
    /// Resumes every routine whose wait is over (the routine phase of a frame).
    void Step(uint64_t frame, double time);
    size_t Count() const { return entries.size(); }

    // Used by the awaiters.
    uint64_t frame = 0;
    double time = 0;
    uint64_t CurrentId() const { return current; }
    Component* OwnerOf(uint64_t id) const;

private:
    struct Entry {
        Routine::Handle handle;
        Component* owner = nullptr;
        std::weak_ptr<char> ownerToken;
        uint64_t parent = 0;
    };
    bool WaitOver(const Routine::promise_type& p) const;
    void Resume(uint64_t id);
    void Finish(uint64_t id);
    void Erase(uint64_t id);
    void FlushStops();

    std::vector<uint64_t> stopRequested;
    std::map<uint64_t, Entry> entries;
    uint64_t nextId = 0;
    uint64_t current = 0;
};

RoutineScheduler& CurrentScheduler();

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits until the next frame.
inline detail::WaitAwaiter NextFrame() { return {WaitKind::Frame, 0, nullptr}; }
/// Waits `seconds` of scaled time (at least one frame).
inline detail::WaitAwaiter Seconds(float seconds) { return {WaitKind::Seconds, seconds, nullptr}; }
/// Waits until `predicate` holds, checked once per frame from the next frame on.
inline detail::WaitAwaiter Until(std::function<bool()> predicate) {
    return {WaitKind::Until, 0, std::move(predicate)};
}

struct Routine::ChildAwaiter {
    Routine child;
    uint64_t childId = 0;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

struct RoutineHandle::Awaiter {
    RoutineHandle target;
    bool await_ready() const noexcept { return !target.Running(); }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = WaitKind::Routine;
        h.promise().waitFor = target.Id();
    }
    void await_resume() const noexcept {}
};
inline RoutineHandle::Awaiter RoutineHandle::operator co_await() const { return Awaiter{*this}; }

}  // namespace velvane
