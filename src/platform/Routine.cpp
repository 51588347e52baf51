/*
 * Runs coroutines step by step on the frame clock. Start stores a routine in entries and runs it
 * to its first wait; the awaiter notes in the promise what it waits for, and Step resumes the
 * routine once WaitOver finds that wait met. A finished or stopped routine is removed before those
 * waiting for it are resumed. Resuming can start, finish or stop other routines, so the loops that
 * resume work from copied id lists and look each id up again.
 */
#include "platform/Routine.h"

#include <string>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace velvane {

bool RoutineHandle::Running() const { return scheduler && id && scheduler->Running(id); }
void RoutineHandle::Stop() {
    if (Running()) scheduler->Stop(id);
}

RoutineScheduler& CurrentScheduler() { return Engine::Current().routines; }

void detail::WaitAwaiter::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = kind;
    // These waits are met only in a later frame than this one, so even a wait of 0 seconds gives
    // up the rest of the frame.
    p.waitFrame = p.scheduler->frame;
    p.waitUntil = p.scheduler->time + seconds;
    p.predicate = std::move(predicate);
}

bool Routine::ChildAwaiter::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    RoutineScheduler* s = p.scheduler;
    RoutineHandle c = s->Start(std::move(child), s->OwnerOf(p.id), p.id);
    if (!c.Running()) return false;  // the child ended at once: go on without waiting
    // Set only now: had the child ended inside Start, Finish would have found no waiter, as this
    // routine's wait was still None.
    p.wait = WaitKind::Routine;
    p.waitFor = c.Id();
    return true;
}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

Component* RoutineScheduler::OwnerOf(uint64_t id) const {
    auto it = entries.find(id);
    return it == entries.end() ? nullptr : it->second.owner;
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner, uint64_t parent) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    const uint64_t id = ++nextId;
    h.promise().id = id;
    h.promise().scheduler = this;
    Entry e{h, owner, owner ? owner->Token() : std::weak_ptr<char>(), parent};
    entries.emplace(id, std::move(e));
    Resume(id);
    return RoutineHandle(this, id);
}

void RoutineScheduler::Resume(uint64_t id) {
    auto it = entries.find(id);
    if (it == entries.end()) return;
    Routine::Handle h = it->second.handle;
    h.promise().wait = WaitKind::None;
    h.promise().predicate = nullptr;
    // Resumes nest, since a running routine can start another, so the outer id is put back
    // afterwards. The handle was copied out because entries may change during the resume, after
    // which the iterator cannot be relied on.
    const uint64_t outer = current;
    current = id;
    h.resume();
    current = outer;
    if (h.done()) {
        Finish(id);
    } else if (std::erase(stopRequested, id) > 0) {
        Stop(id);  // it stopped itself while running; now that it waits it can go
    }
}

void RoutineScheduler::Finish(uint64_t id) {
    auto it = entries.find(id);
    if (it == entries.end()) return;
    if (auto err = it->second.handle.promise().error) {
        std::string what = "unknown exception";
        try {
            std::rethrow_exception(err);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        Log::Exception(what, "in a routine");
    }
    Erase(id);
    // Whoever waits for this routine goes on in this same frame.
    std::vector<uint64_t> waiters;
    for (auto& [wid, e] : entries) {
        const auto& p = e.handle.promise();
        if (p.wait == WaitKind::Routine && p.waitFor == id) waiters.push_back(wid);
    }
    for (uint64_t w : waiters) Resume(w);
}

void RoutineScheduler::Erase(uint64_t id) {
    auto it = entries.find(id);
    if (it == entries.end()) return;
    Routine::Handle h = it->second.handle;
    // The entry goes before the frame: destroying the frame runs the destructors of the routine's
    // locals, and if they call back here the id is already gone.
    entries.erase(it);
    h.destroy();
}

void RoutineScheduler::Stop(uint64_t id) {
    if (!entries.count(id)) return;
    if (id == current) {
        // A routine stopping itself: it may not destroy its own running frame; it ends at its next wait.
        entries.at(id).handle.promise().wait = WaitKind::None;
    }
    // Children started by `co_await Child()` belong to their parent and end with it.
    std::vector<uint64_t> children;
    for (auto& [cid, e] : entries)
        if (e.parent == id) children.push_back(cid);
    for (uint64_t c : children) Stop(c);
    if (id == current) {
        stopRequested.push_back(id);
        return;
    }
    Erase(id);
    std::vector<uint64_t> waiters;
    // A stop counts as an end for whoever waits for this routine.
    for (auto& [wid, e] : entries) {
        const auto& p = e.handle.promise();
        if (p.wait == WaitKind::Routine && p.waitFor == id) waiters.push_back(wid);
    }
    for (uint64_t w : waiters) Resume(w);
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
    std::vector<uint64_t> ids;
    for (auto& [id, e] : entries)
        if (e.owner == owner) ids.push_back(id);
    // Stopping one may already have removed another, such as a child with the same owner; Stop
    // ignores unknown ids.
    for (uint64_t id : ids) Stop(id);
}

void RoutineScheduler::StopAll() {
    while (!entries.empty()) Erase(entries.begin()->first);
}

bool RoutineScheduler::WaitOver(const Routine::promise_type& p) const {
    switch (p.wait) {
        case WaitKind::None: return false;
        case WaitKind::Frame: return frame > p.waitFrame;
        case WaitKind::Seconds:
            // Frame steps are floats: 3 × 0.1f must count as 0.3f.
            return frame > p.waitFrame && time >= p.waitUntil - 1e-6 * (1.0 + p.waitUntil);
        case WaitKind::Until: return frame > p.waitFrame && p.predicate && p.predicate();
        case WaitKind::Routine: return !Running(p.waitFor);
    }
    return false;
}

void RoutineScheduler::Step(uint64_t f, double t) {
    frame = f;
    time = t;
    std::vector<uint64_t> ids;
    ids.reserve(entries.size());
    for (auto& [id, e] : entries) ids.push_back(id);
    // Routines started during this step are not in ids; Start has already run them to their first
    // wait.
    for (uint64_t id : ids) {
        auto it = entries.find(id);
        if (it == entries.end()) continue;
        Entry& e = it->second;
        // Checked before the wait condition, so that neither the predicate nor the routine is run
        // from here for a destroyed owner.
        if (e.owner && e.ownerToken.expired()) {
            Stop(id);
            continue;
        }
        bool over = false;
        try {
            over = WaitOver(e.handle.promise());
        } catch (const std::exception& ex) {
            Log::Exception(ex.what(), "in a routine's wait condition");
            Stop(id);
            continue;
        }
        if (over) Resume(id);
    }
    FlushStops();
}

void RoutineScheduler::FlushStops() {
    // Covers a routine that asked to stop and then ran to its end: Resume left its request in the
    // list, and Stop finds no entry for it.
    auto pending = std::move(stopRequested);
    stopRequested.clear();
    for (uint64_t id : pending) Stop(id);
}

}  // namespace velvane
