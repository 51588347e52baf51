#include "platform/Engine.h"

#include <stdexcept>

#include "platform/Log.h"
#include "platform/Ref.h"

namespace velvane {
namespace {
Engine* current = nullptr;
}

Engine::Engine() : previous(current) { current = this; }

Engine::~Engine() {
    routines.StopAll();
    for (auto& o : objects)
        if (!o->parentObject && !o->dead) DestroyTree(*o);
    objects.clear();
    current = previous;
}

Engine& Engine::Current() {
    if (!current) throw std::logic_error("no engine is running");
    return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

SceneObject& Engine::Adopt(std::unique_ptr<SceneObject> object, SceneObject* parent) {
    SceneObject& o = *object;
    objects.push_back(std::move(object));
    if (parent) {
        o.parentObject = parent;
        parent->childObjects.push_back(&o);
        o.templateFlag = parent->templateFlag;
    }
    return o;
}

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
    SceneObject& o = Adopt(std::make_unique<SceneObject>(*this, std::move(name)), parent);
    RefreshLive(o);
    return o;
}

SceneObject& Engine::CreateTemplate(std::string name, SceneObject* parent) {
    SceneObject& o = Adopt(std::make_unique<SceneObject>(*this, std::move(name)), parent);
    o.templateFlag = true;
    return o;
}

SceneObject& Engine::CloneTree(const SceneObject& original, SceneObject* parent) {
    auto* ctx = detail::CloneContext::Current();
    SceneObject& copy = Adopt(std::make_unique<SceneObject>(*this, original.name), parent);
    copy.templateFlag = false;
    copy.tag = original.tag;
    copy.layer = original.layer;
    copy.activeFlag = original.activeFlag;
    copy.transform.localPosition = original.transform.localPosition;
    copy.transform.localRotation = original.transform.localRotation;
    copy.transform.localScale = original.transform.localScale;
    ctx->clones[&original] = &copy;
    for (auto& c : original.components) {
        if (!c->cloner) continue;
        std::unique_ptr<Component> cc = c->cloner(*c);
        if (!cc) {
            Log::Error("component " + c->TypeName() + " of '" + original.name + "' cannot be copied; left out");
            continue;
        }
        ctx->clones[c.get()] = cc.get();
        copy.Attach(std::move(cc), c->cloner);
    }
    for (SceneObject* child : original.childObjects)
        if (!child->dead) CloneTree(*child, &copy);
    return copy;
}

SceneObject& Engine::Instantiate(const SceneObject& original, SceneObject* parent) {
    detail::CloneContext ctx;
    auto*& slot = detail::CloneContext::Current();
    auto* outer = slot;
    slot = &ctx;
    SceneObject* root = nullptr;
    try {
        root = &CloneTree(original, parent);
    } catch (...) {
        slot = outer;
        throw;
    }
    slot = outer;
    ctx.Finish();
    RefreshLive(*root);
    return *root;
}

SceneObject& Engine::Instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                                 SceneObject* parent) {
    detail::CloneContext ctx;
    auto*& slot = detail::CloneContext::Current();
    auto* outer = slot;
    slot = &ctx;
    SceneObject* root = &CloneTree(original, parent);
    slot = outer;
    ctx.Finish();
    // Placed before it wakes, so Awake already sees where it stands.
    root->transform.SetPosition(position);
    root->transform.SetRotation(rotation);
    RefreshLive(*root);
    return *root;
}

void Engine::RefreshLive(SceneObject& object) {
    SetLive(object, object.parentObject ? object.parentObject->live : true);
}

void Engine::SetLive(SceneObject& object, bool parentLive) {
    const bool nowLive = parentLive && object.activeFlag && !object.templateFlag && !object.dead;
    if (nowLive == object.live) return;
    object.live = nowLive;
    for (size_t i = 0; i < object.components.size(); ++i) {
        if (object.live != nowLive) return;  // a callback changed it again; that call finished the job
        ComponentLive(*object.components[i], nowLive);
    }
    for (size_t i = 0; i < object.childObjects.size(); ++i) SetLive(*object.childObjects[i], object.live);
}

void Engine::ComponentLive(Component& c, bool on) {
    if (on) {
        if (!c.awoken) {
            c.awoken = true;
            CallSafely(c, &Component::Awake, "Awake");
        }
        if (c.enabledFlag && !c.enabledCalled && c.owner->live && !c.destroyPending) {
            c.enabledCalled = true;
            CallSafely(c, &Component::OnEnable, "OnEnable");
        }
    } else {
        if (c.enabledCalled) {
            c.enabledCalled = false;
            CallSafely(c, &Component::OnDisable, "OnDisable");
        }
        routines.StopOwnedBy(&c);
    }
}

void Engine::OnComponentAdded(Component& c) {
    if (c.owner->live) ComponentLive(c, true);
}

void Engine::CallSafely(Component& c, void (Component::*call)(), const char* what) {
    try {
        (c.*call)();
    } catch (const std::exception& e) {
        Log::Exception(e.what(), c.TypeName() + "." + what + " on '" + c.owner->name + "'");
    }
}

void Engine::Destroy(SceneObject* object) {
    if (!object || object->destroyFlag || object->dead) return;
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
    std::vector<SceneObject*> tree{&object};
    for (size_t i = 0; i < tree.size(); ++i)
        for (SceneObject* c : tree[i]->childObjects) tree.push_back(c);
    for (SceneObject* o : tree) o->dead = true;
    SetLive(object, false);
    for (SceneObject* o : tree)
        for (auto& c : o->components) {
            routines.StopOwnedBy(c.get());
            if (c->awoken) CallSafely(*c, &Component::OnDestroy, "OnDestroy");
        }
    if (object.parentObject) std::erase(object.parentObject->childObjects, &object);
    object.parentObject = nullptr;
}

void Engine::DestroyImmediate(SceneObject* object) {
    if (!object || object->dead) return;
    DestroyTree(*object);
    if (!inFrame) std::erase_if(objects, [](auto& o) { return o->dead; });
}

void Engine::DestroyComponentNow(Component& c) {
    if (c.enabledCalled) {
        c.enabledCalled = false;
        CallSafely(c, &Component::OnDisable, "OnDisable");
    }
    routines.StopOwnedBy(&c);
    if (c.awoken) CallSafely(c, &Component::OnDestroy, "OnDestroy");
    auto& list = c.owner->components;
    std::erase_if(list, [&](auto& p) { return p.get() == &c; });
}

void Engine::RunDestruction() {
    // OnDestroy may destroy more; keep going until nothing is left.
    while (!componentDestroyQueue.empty() || !destroyQueue.empty()) {
        auto comps = std::move(componentDestroyQueue);
        componentDestroyQueue.clear();
        for (auto& r : comps)
            if (Component* c = r.Get(); c && !c->owner->dead) DestroyComponentNow(*c);
        auto objs = std::move(destroyQueue);
        destroyQueue.clear();
        for (auto& r : objs)
            if (SceneObject* o = r.Get(); o && !o->dead) DestroyTree(*o);
    }
    std::erase_if(objects, [](auto& o) { return o->dead; });
}

SceneObject* Engine::Find(std::string_view name) const {
    for (auto& o : objects)
        if (o->live && o->name == name) return o.get();
    return nullptr;
}

size_t Engine::ObjectCount() const {
    size_t n = 0;
    for (auto& o : objects)
        if (!o->dead) ++n;
    return n;
}

void Engine::Frame(float measuredSeconds) {
    frameStarted.Invoke();
    inFrame = true;
    time.BeginFrame(measuredSeconds);
    routines.frame = time.frameCount;  // routines started in this frame wait from this frame on
    routines.time = time.time;

    const size_t count = objects.size();
    for (size_t i = 0; i < count; ++i) {
        SceneObject& o = *objects[i];
        for (size_t j = 0; j < o.components.size() && o.live; ++j) {
            Component& c = *o.components[j];
            if (c.enabledCalled && !c.started) {
                c.started = true;
                CallSafely(c, &Component::Start, "Start");
            }
        }
    }
    for (size_t i = 0; i < count; ++i) {
        SceneObject& o = *objects[i];
        for (size_t j = 0; j < o.components.size() && o.live; ++j) {
            Component& c = *o.components[j];
            if (c.enabledCalled && c.started) CallSafely(c, &Component::Update, "Update");
        }
    }
    routines.Step(time.frameCount, time.time);
    const size_t lateCount = objects.size();
    for (size_t i = 0; i < lateCount; ++i) {
        SceneObject& o = *objects[i];
        for (size_t j = 0; j < o.components.size() && o.live; ++j) {
            Component& c = *o.components[j];
            if (c.enabledCalled && c.started) CallSafely(c, &Component::LateUpdate, "LateUpdate");
        }
    }
    RunDestruction();
    inFrame = false;
    frameEnded.Invoke();
    if (pendingScene >= 0) {
        const int next = pendingScene;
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
    std::vector<SceneObject*> roots;
    for (auto& o : objects)
        if (!o->parentObject && !o->dead && !o->keepOnLoad) roots.push_back(o.get());
    for (SceneObject* r : roots) DestroyTree(*r);
    std::erase_if(objects, [](auto& o) { return o->dead; });
}

void Engine::LoadSceneNow(int index) {
    auto it = scenes.find(index);
    if (it == scenes.end()) {
        Log::Error("there is no scene " + std::to_string(index));
        return;
    }
    UnloadScene();
    activeScene = index;
    it->second(*this);
}

}  // namespace velvane
