/*
 * Owns the scene objects and drives them through creation, waking, frame passes and destruction.
 * New objects enter through Adopt, and SetLive then passes liveness down the tree and triggers the
 * component callbacks. Destruction has two stages: DestroyTree marks objects dead and runs their
 * callbacks, and FreeDead later releases the memory, so raw pointers in frameOrder stay valid
 * during a frame. Scene loads requested within a frame likewise wait until its passes are over.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "platform/FrameNotes.h"
#include "platform/Log.h"
#include "platform/Ref.h"

namespace velvane {
namespace {
Engine* current = nullptr;
}

// Engines nest like a stack, each remembering the one it replaced, so they must be destroyed in
// reverse order of creation.
Engine::Engine() : previous(current) { current = this; }

Engine::~Engine() {
    // Routines stop before any object is torn down. The current pointer is restored last, so
    // OnDestroy callbacks still reach this engine through Current.
    routines.StopAll();
    for (auto& o : objects)
        if (!o->parentObject && !o->dead) DestroyTree(*o);
    frameOrder.clear();
    objects.clear();
    current = previous;
}

Engine& Engine::Current() {
    if (!current) throw std::logic_error("no engine is running");
    return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

SceneObject& Engine::Adopt(std::unique_ptr<SceneObject> object, SceneObject* parent, bool isTemplate) {
    SceneObject& o = *object;
    // Numbers rise in the order objects are appended, which keeps both objects and frameOrder
    // sorted by sequence. The binary search in PositionsOf depends on this.
    o.sequence = nextSequence++;
    objects.push_back(std::move(object));
    o.templateFlag = isTemplate;
    if (!isTemplate) ++activity.objectsMade;
    if (!isTemplate) frameOrder.push_back(&o);
    if (parent) {
        o.parentObject = parent;
        parent->childObjects.push_back(&o);
    }
    return o;
}

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
    // Made below a template, it is part of that template.
    const bool isTemplate = parent && parent->templateFlag;
    SceneObject& o = Adopt(std::make_unique<SceneObject>(*this, std::move(name)), parent, isTemplate);
    // Settles liveness before the caller adds components, so OnComponentAdded can wake each of
    // them as it arrives.
    RefreshLive(o);
    return o;
}

SceneObject& Engine::CreateTemplate(std::string name, SceneObject* parent) {
    return Adopt(std::make_unique<SceneObject>(*this, std::move(name)), parent, true);
}

SceneObject& Engine::CloneTree(const SceneObject& original, SceneObject* parent, detail::CloneContext& ctx) {
    // The copy is never a template, even when the original is. Nothing wakes during cloning;
    // callers run RefreshLive once the whole tree exists.
    SceneObject& copy = Adopt(std::make_unique<SceneObject>(*this, original.name), parent, false);
    copy.tag = original.tag;
    copy.layer = original.layer;
    copy.activeFlag = original.activeFlag;
    copy.transform.localPosition = original.transform.localPosition;
    copy.transform.localRotation = original.transform.localRotation;
    copy.transform.localScale = original.transform.localScale;
    copy.components.reserve(original.components.size());
    copy.childObjects.reserve(original.childObjects.size());
    // Pairs of original and copy, for objects here and components below, are what re-pointing Refs
    // inside the tree works from.
    ctx.clones.emplace_back(&original, &copy);
    for (auto& c : original.components) {
        // A component without a cloner is left out silently, while a cloner that returns null is
        // logged as an error.
        if (!c->cloner) continue;
        std::unique_ptr<Component> cc = c->cloner(*c);
        if (!cc) {
            Log::Error("component " + c->TypeName() + " of '" + original.name + "' cannot be copied; left out");
            continue;
        }
        ctx.clones.emplace_back(c.get(), cc.get());
        copy.Attach(std::move(cc), c->cloner, c->frameCalls);
    }
    for (SceneObject* child : original.childObjects)
        if (!child->dead) CloneTree(*child, &copy, ctx);
    return copy;
}

SceneObject& Engine::CloneRoot(const SceneObject& original, SceneObject* parent) {
    // A component's copy could instantiate in turn: each depth has a context of its own.
    if (cloneDepth == cloneContexts.size()) cloneContexts.push_back(std::make_unique<detail::CloneContext>());
    // This reference survives a nested clone growing cloneContexts, because the vector holds
    // pointers and the contexts themselves do not move.
    detail::CloneContext& ctx = *cloneContexts[cloneDepth];
    ctx.Clear();
    auto*& slot = detail::CloneContext::Current();
    // Puts back the outer context and the depth even if copying a component throws. It must
    // capture the slot before the slot is switched to ctx.
    struct Restore {
        detail::CloneContext*& slot;
        detail::CloneContext* outer;
        size_t& depth;
        ~Restore() {
            slot = outer;
            --depth;
        }
    } restore{slot, slot, cloneDepth};
    ++cloneDepth;
    slot = &ctx;
    SceneObject& root = CloneTree(original, parent, ctx);
    slot = restore.outer;  // re-pointing copies no Ref, so nothing more is recorded
    ctx.Finish();
    return root;
}

SceneObject& Engine::Instantiate(const SceneObject& original, SceneObject* parent) {
    SceneObject& root = CloneRoot(original, parent);
    // Waking comes after CloneRoot has re-pointed the Refs, so Awake sees the complete tree.
    RefreshLive(root);
    return root;
}

SceneObject& Engine::Instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                                 SceneObject* parent) {
    SceneObject& root = CloneRoot(original, parent);
    // Placed before it wakes, so Awake already sees where it stands.
    root.transform.SetPosition(position);
    root.transform.SetRotation(rotation);
    RefreshLive(root);
    return root;
}

void Engine::RefreshLive(SceneObject& object) {
    // A root has no parent to hold it back, so it counts as having a live one.
    SetLive(object, object.parentObject ? object.parentObject->live : true);
}

void Engine::SetLive(SceneObject& object, bool parentLive) {
    const bool nowLive = parentLive && object.activeFlag && !object.templateFlag && !object.dead;
    // Children take their liveness from this object, so when it does not change the whole subtree
    // can be skipped.
    if (nowLive == object.live) return;
    object.live = nowLive;
    // Loops by index because a callback may add components and reallocate the vector. Those are
    // visited too, and the flags in ComponentLive prevent a second wake.
    for (size_t i = 0; i < object.components.size(); ++i) {
        if (object.live != nowLive) return;  // a callback changed it again; that call finished the job
        ComponentLive(*object.components[i], nowLive);
    }
    // Passes the current object.live instead of nowLive, since the last component's callback may
    // have changed it.
    for (size_t i = 0; i < object.childObjects.size(); ++i) SetLive(*object.childObjects[i], object.live);
}

void Engine::ComponentLive(Component& c, bool on) {
    if (on) {
        if (!c.awoken) {
            c.awoken = true;
            CallSafely(c, &Component::Awake, "Awake");
        }
        // Everything is checked again after Awake, which may have disabled the component,
        // deactivated its object or asked for its destruction.
        if (c.enabledFlag && !c.enabledCalled && c.owner->live && !c.destroyPending) {
            c.enabledCalled = true;
            CallSafely(c, &Component::OnEnable, "OnEnable");
        }
    } else {
        if (c.enabledCalled) {
            c.enabledCalled = false;
            CallSafely(c, &Component::OnDisable, "OnDisable");
        }
        StopRoutinesOf(c);
    }
}

void Engine::StopRoutinesOf(const Component& c) {
    if (c.startedRoutines) routines.StopOwnedBy(&c);  // looks through every routine: only when it can own one
}

void Engine::OnComponentAdded(Component& c) {
    // On an object that is not live, the component waits for SetLive to wake it.
    if (c.owner->live) ComponentLive(c, true);
}

// Runs one lifecycle callback and logs a std::exception instead of letting it end the frame. With
// timeCalls set, the measured time includes any callbacks nested inside this one, and a call that
// threw is timed as well.
void Engine::CallSafely(Component& c, void (Component::*call)(), const char* what) {
    const auto start = timeCalls ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    try {
        (c.*call)();
    } catch (const std::exception& e) {
        Log::Exception(e.what(), c.TypeName() + "." + what + " on '" + c.owner->name + "'");
    }
    if (!timeCalls) return;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (ms <= activity.slowestCallMs) return;
    activity.slowestCallMs = ms;
    activity.slowestCall = c.TypeName() + "." + what + " on '" + c.owner->name + "'";
}

void Engine::Destroy(SceneObject* object) {
    if (!object || object->destroyFlag || object->dead) return;
    // A repeated call is ignored. The object stays live until RunDestruction empties the queue at
    // the end of a frame.
    object->destroyFlag = true;
    destroyQueue.emplace_back(object);
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroyPending) return;
    component->destroyPending = true;
    componentDestroyQueue.emplace_back(component);
}

void Engine::DestroyTree(SceneObject& object) {
    // Mark the whole tree first so nothing in it wakes up again while it is taken down.
    std::vector<SceneObject*, ObjectPool::Allocator<SceneObject*>> tree{&object};
    // Grows the list while walking it, so parents come before their children and every depth is
    // reached.
    for (size_t i = 0; i < tree.size(); ++i)
        for (SceneObject* c : tree[i]->childObjects) tree.push_back(c);
    for (SceneObject* o : tree) o->dead = true;
    activity.objectsDestroyed += tree.size();
    deadObjects.insert(deadObjects.end(), tree.begin(), tree.end());
    // Runs OnDisable through the whole live tree before the first OnDestroy below.
    SetLive(object, false);
    for (SceneObject* o : tree)
        for (auto& c : o->components) {
            StopRoutinesOf(*c);
            // A component that never woke gets no OnDestroy, matching the Awake it never had.
            if (c->awoken) CallSafely(*c, &Component::OnDestroy, "OnDestroy");
        }
    if (object.parentObject) {
        // A child is listed once: stop at it (a parent may hold hundreds, the oldest first).
        auto& siblings = object.parentObject->childObjects;
        if (auto at = std::find(siblings.begin(), siblings.end(), &object); at != siblings.end()) siblings.erase(at);
    }
    object.parentObject = nullptr;
}

void Engine::DestroyImmediate(SceneObject* object) {
    if (!object || object->dead) return;
    DestroyTree(*object);
    // Within a frame the callbacks have already run, but the memory stays until RunDestruction,
    // because the frame passes are still walking frameOrder.
    if (!inFrame) FreeDead();
}

void Engine::DestroyComponentNow(Component& c) {
    if (c.enabledCalled) {
        c.enabledCalled = false;
        CallSafely(c, &Component::OnDisable, "OnDisable");
    }
    StopRoutinesOf(c);
    if (c.awoken) CallSafely(c, &Component::OnDestroy, "OnDestroy");
    // Takes the component out of its object's per-call counts while it still exists;
    // ForEachFrameCall uses those counts to skip objects.
    c.owner->CountFrameCalls(c, -1);
    auto& list = c.owner->components;
    // Erasing the pointer ends the component's life, so c must not be used after this.
    std::erase_if(list, [&](auto& p) { return p.get() == &c; });
}

// Both lists hold objects in creation order: the dead are found by their number, without
// looking at every object. The positions come back in list order.
template <typename List> void Engine::PositionsOf(const List& list, const std::vector<SceneObject*>& dead, std::vector<size_t>& out) {
    out.clear();
    for (SceneObject* d : dead) {
        auto at = std::lower_bound(list.begin(), list.end(), d->sequence,
                                   [](const auto& o, uint64_t n) { return o->sequence < n; });
        // A dead template is missing from frameOrder, so the search can land on a neighbour:
        // looking for 7 in 2, 5, 9 stops at 9, which is not it and is skipped.
        if (at != list.end() && &**at == d) out.push_back(size_t(at - list.begin()));
    }
    // The dead arrive in the order they were destroyed, parents before children, which need not be
    // creation order.
    std::sort(out.begin(), out.end());
}

void Engine::FreeDead() {
    if (deadObjects.empty()) return;
    // The lookup reads sequence numbers through the pointers, so it has to run while the objects
    // still exist.
    PositionsOf(frameOrder, deadObjects, deadPositions);
    for (size_t i : deadPositions) frameOrder[i] = nullptr;
    std::erase(frameOrder, nullptr);  // before the objects go
    PositionsOf(objects, deadObjects, deadPositions);
    deadObjects.clear();
    // Resetting leaves empty slots in place, so the remaining positions stay correct until the
    // erase closes the gaps.
    for (size_t i : deadPositions) objects[i].reset();  // freed in creation order
    std::erase(objects, nullptr);
}

void Engine::RunDestruction() {
    // OnDestroy may destroy more; keep going until nothing is left.
    while (!componentDestroyQueue.empty() || !destroyQueue.empty()) {
        // Takes the batch out first, so a Destroy call from a callback goes into the emptied queue
        // and is handled by the next round.
        auto comps = std::move(componentDestroyQueue);
        componentDestroyQueue.clear();
        // The Ref is empty if the component has gone meanwhile. Components of dead objects are
        // skipped because DestroyTree has already given them OnDestroy.
        for (auto& r : comps)
            if (Component* c = r.Get(); c && !c->owner->dead) DestroyComponentNow(*c);
        auto objs = std::move(destroyQueue);
        destroyQueue.clear();
        for (auto& r : objs)
            if (SceneObject* o = r.Get(); o && !o->dead) DestroyTree(*o);
    }
    FreeDead();
}

SceneObject* Engine::Find(std::string_view name) const {
    for (SceneObject* o : frameOrder)
        if (o->live && o->name == name) return o;
    return nullptr;
}

size_t Engine::ObjectCount() const {
    size_t n = 0;
    // Dead objects remain in the list until FreeDead, so they are left out of the count.
    for (auto& o : objects)
        if (!o->dead) ++n;
    return n;
}

void Engine::Frame(float measuredSeconds) {
    // Already in the frame: what the frame-start handlers ask for (a scene load from a click, a
    // destroy) waits for the frame's end, instead of freeing objects while their handlers run.
    inFrame = true;
    // Runs before BeginFrame, so these handlers still see the previous frame's time.
    frameStarted.Invoke();
    time.BeginFrame(measuredSeconds);
    routines.frame = time.frameCount;  // routines started in this frame wait from this frame on
    routines.time = time.time;

    // Objects made during a pass wait for the next frame; those made by Update or a routine
    // still get their LateUpdate in this one.
    const size_t count = frameOrder.size();
    // Covers components that only have Update or LateUpdate as well, because both passes require
    // the started flag set here.
    ForEachFrameCall(count, &SceneObject::unstarted, detail::kStartCall | detail::kUpdateCall | detail::kLateUpdateCall,
                     [this](Component& c) {
                         if (c.enabledCalled && !c.started) {
                             c.started = true;  // lets Update and LateUpdate follow, Start or not
                             // Once this count reaches zero, the pass skips the object. A disabled
                             // component stays counted until a later frame finds it enabled.
                             --c.owner->unstarted;
                             if (c.frameCalls & detail::kStartCall) CallSafely(c, &Component::Start, "Start");
                         }
                     });
    ForEachFrameCall(count, &SceneObject::updaters, detail::kUpdateCall, [this](Component& c) {
        if (c.enabledCalled && c.started) CallSafely(c, &Component::Update, "Update");
    });
    const auto routinesStart = std::chrono::steady_clock::now();
    routines.Step(time.frameCount, time.time);
    activity.routinesMs +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - routinesStart).count();
    ForEachFrameCall(frameOrder.size(), &SceneObject::lateUpdaters, detail::kLateUpdateCall, [this](Component& c) {
        if (c.enabledCalled && c.started) CallSafely(c, &Component::LateUpdate, "LateUpdate");
    });
    RunDestruction();
    // Cleared before frameEnded, so a LoadScene or DestroyImmediate from its handlers takes full
    // effect at once.
    inFrame = false;
    frameEnded.Invoke();
    if (pendingScene >= 0) {
        const int next = pendingScene;
        // Reset before loading, so the request is not repeated next frame. Only one index is held:
        // asking for scene 1 and then 2 in a frame loads just 2.
        pendingScene = -1;
        LoadSceneNow(next);
    }
}

void Engine::RegisterScene(int index, SceneBuilder builder) { scenes[index] = std::move(builder); }

void Engine::LoadScene(int index) {
    if (inFrame) pendingScene = index;
    else LoadSceneNow(index);
}

void Engine::UnloadScene() {
    // Roots are gathered first because DestroyTree runs callbacks, which may add to objects. Only
    // a root's keepOnLoad counts, and it keeps its whole tree.
    std::vector<SceneObject*> roots;
    for (auto& o : objects)
        if (!o->parentObject && !o->dead && !o->keepOnLoad) roots.push_back(o.get());
    for (SceneObject* r : roots) DestroyTree(*r);
    FreeDead();
}

void Engine::LoadSceneNow(int index) {
    auto it = scenes.find(index);
    // An unknown index leaves the present scene untouched, since this check comes before the
    // unload.
    if (it == scenes.end()) {
        Log::Error("there is no scene " + std::to_string(index));
        return;
    }
    FrameNotes::Add("scene " + std::to_string(index));
    UnloadScene();
    // Set before the builder runs, so ActiveScene already gives the new index to the objects it
    // creates.
    activeScene = index;
    it->second(*this);
}

}  // namespace velvane
