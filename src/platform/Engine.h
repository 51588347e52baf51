#pragma once
// The engine: owns every scene object, runs the frame loop and the routines, keeps the time
// and loads scenes. One Engine is current at a time (the game's, or a test's); the free
// functions below reach it.
//
// One frame:  Start of new components, Update of every enabled component of every active
// object (in creation order), routines resumed, LateUpdate, then the destruction of what was
// destroyed this frame, then a requested scene load.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Signal.h"
#include "platform/Time.h"

namespace velvane {

class Engine {
public:
    Engine();
    Engine(const Engine&) = delete;
    ~Engine();

    static Engine& Current();
    static bool HasCurrent();

    TimeState time;
    RoutineScheduler routines;

    // Objects.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    /// A template object (never live, not updated) for Instantiate to copy.
    SceneObject& CreateTemplate(std::string name, SceneObject* parent = nullptr);
    /// Copies an object tree (a template or a live object); the copy is active when the original
    /// is active. Refs inside the copied tree that point into it are re-pointed at the copies.
    SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    SceneObject& Instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                             SceneObject* parent = nullptr);
    /// Destroys at the end of the frame, with the children.
    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    /// Destroys at once (scene unloads, tools, tests).
    void DestroyImmediate(SceneObject* object);

    /// The first live object with this name.
    SceneObject* Find(std::string_view name) const;
    template <typename T> T* FindObjectOfType() const;
    template <typename T> std::vector<T*> FindObjectsOfType() const;
    /// Objects that exist now (live, inactive and templates), for counting in tests and benchmarks.
    size_t ObjectCount() const;

    // Frames.
    /// Runs one frame; `measuredSeconds` is ignored in fixed-step mode.
    void Frame(float measuredSeconds = 0);
    void SetFixedStep(float seconds) { time.fixedStep = seconds; }
    /// Called at the start of every frame, before Update (input backends poll here).
    Signal<> frameStarted;
    /// Called at the end of every frame, after destruction (renderers draw here).
    Signal<> frameEnded;

    /// What the engine did since the last TakeActivity: for the statistics of window runs, which
    /// name the slowest frames with what they did. Objects are always counted; the slowest
    /// single component call is timed only while `timeCalls` is set.
    struct Activity {
        uint64_t objectsMade = 0;
        uint64_t objectsDestroyed = 0;
        std::string slowestCall;  // "Type.Update on 'object'"
        double slowestCallMs = 0;
        double routinesMs = 0;    // every routine resumed
    };
    bool timeCalls = false;
    Activity TakeActivity() { return std::exchange(activity, Activity{}); }

    // Scenes.
    using SceneBuilder = std::function<void(Engine&)>;
    void RegisterScene(int index, SceneBuilder builder);
    /// Loads the scene at the end of this frame (or at once when no frame is running).
    void LoadScene(int index);
    void LoadSceneNow(int index);
    int ActiveScene() const { return activeScene; }
    bool HasScene(int index) const { return scenes.count(index) != 0; }

    // Used by SceneObject and Component.
    void OnComponentAdded(Component& c);
    void RefreshLive(SceneObject& object);

private:
    SceneObject& Adopt(std::unique_ptr<SceneObject> object, SceneObject* parent, bool isTemplate);
    SceneObject& CloneTree(const SceneObject& original, SceneObject* parent, detail::CloneContext& ctx);
    /// Clones a whole tree and re-points the Refs inside it.
    SceneObject& CloneRoot(const SceneObject& original, SceneObject* parent);
    void SetLive(SceneObject& object, bool parentLive);
    void WakeComponent(Component& c);
    void ComponentLive(Component& c, bool on);
    void StopRoutinesOf(const Component& c);
    /// Visits, in creation order, the components of the first `count` objects of frameOrder that
    /// may do something in one of `calls` (detail::FrameCall), on objects that are live and have
    /// such components by their count `pending`.
    template <typename Visit>
    void ForEachFrameCall(size_t count, std::uint16_t SceneObject::*pending, std::uint8_t calls, Visit visit);
    void RunDestruction();
    /// Frees the objects destroyed so far.
    void FreeDead();
    template <typename List>
    static void PositionsOf(const List& list, const std::vector<SceneObject*>& dead, std::vector<size_t>& out);
    void DestroyTree(SceneObject& object);
    void DestroyComponentNow(Component& c);
    void CallSafely(Component& c, void (Component::*call)(), const char* what);
    void UnloadScene();

    std::vector<std::unique_ptr<SceneObject>> objects;
    // Every object but the templates (which never take part in a frame), in creation order.
    std::vector<SceneObject*> frameOrder;
    uint64_t nextSequence = 0;               // numbers the objects in creation order
    std::vector<SceneObject*> deadObjects;   // destroyed, not yet freed
    std::vector<size_t> deadPositions;       // kept for reuse by FreeDead
    std::vector<Ref<SceneObject>> destroyQueue;
    std::vector<Ref<Component>> componentDestroyQueue;
    std::map<int, SceneBuilder> scenes;
    std::vector<std::unique_ptr<detail::CloneContext>> cloneContexts;  // kept for reuse, one per nesting depth
    size_t cloneDepth = 0;
    Activity activity;
    int activeScene = -1;
    int pendingScene = -1;
    bool inFrame = false;
    Engine* previous = nullptr;
};

template <typename T> T* Engine::FindObjectOfType() const {
    for (SceneObject* o : frameOrder)
        if (o->activeInHierarchy() && !o->dead)
            if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <typename T> std::vector<T*> Engine::FindObjectsOfType() const {
    std::vector<T*> out;
    for (SceneObject* o : frameOrder)
        if (o->activeInHierarchy() && !o->dead)
            for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
}

template <typename Visit>
void Engine::ForEachFrameCall(size_t count, std::uint16_t SceneObject::*pending, std::uint8_t calls, Visit visit) {
    for (size_t i = 0; i < count; ++i) {
        SceneObject& o = *frameOrder[i];
        if (o.*pending == 0) continue;  // the object's components have nothing to do in this call
        for (size_t j = 0; j < o.components.size() && o.live; ++j)
            if (Component& c = *o.components[j]; c.frameCalls & calls) visit(c);
    }
}

// Shorthands for game code, on the current engine.
inline SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr) {
    return Engine::Current().Instantiate(original, parent);
}
inline SceneObject& Instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                                SceneObject* parent = nullptr) {
    return Engine::Current().Instantiate(original, position, rotation, parent);
}
inline void Destroy(SceneObject* object) { Engine::Current().Destroy(object); }
inline void Destroy(Component* component) { Engine::Current().Destroy(component); }

}  // namespace velvane
