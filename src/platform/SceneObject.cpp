/*
 * Maintains the object tree and each object's component list. A tree link is stored at both ends,
 * as the child's parent pointer and the parent's child list, so SetParent changes the two
 * together. Changes of active flag or parent finish with the engine's RefreshLive, and Attach
 * completes a component's bookkeeping before the engine is told of it.
 */
#include "platform/SceneObject.h"

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace velvane {

SceneObject::SceneObject(Engine& engine, std::string name) : name(std::move(name)), owner(&engine) {}

SceneObject::~SceneObject() {
    components.clear();  // first: components may still look at their object while they go
}

void SceneObject::SetActive(bool on) {
    if (activeFlag == on) return;
    activeFlag = on;
    owner->RefreshLive(*this);
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (SceneObject* c : at->childObjects)
            if (c->name == part && !c->dead) {
                next = c;
                break;
            }
        at = next;
        // For "a/b" the first pass matches "a" and leaves "b"; for "a/" nothing is left, so "a" is
        // the result.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // An empty path never moves off this object and gives null, not the object itself.
    return const_cast<SceneObject*>(at == this ? nullptr : at);
}

SceneObject& SceneObject::Root() {
    SceneObject* o = this;
    while (o->parentObject) o = o->parentObject;
    return *o;
}

bool SceneObject::IsChildOf(const SceneObject& other) const {
    for (const SceneObject* o = this; o; o = o->parentObject)
        if (o == &other) return true;
    return false;
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    if (newParent == parentObject) return;
    // IsChildOf counts the object itself, so this also refuses self-parenting; a cycle would keep
    // Root from ever ending.
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("cannot make '" + name + "' a child of its own descendant '" + newParent->name + "'");
        return;
    }
    // Read before the links change, while the old parent still determines the world values.
    const glm::vec3 pos = transform.position();
    const glm::quat rot = transform.rotation();
    const glm::vec3 scale = transform.lossyScale();
    if (parentObject) std::erase(parentObject->childObjects, this);
    parentObject = newParent;
    if (newParent) newParent->childObjects.push_back(this);
    if (worldPositionStays) {
        transform.SetPosition(pos);
        transform.SetRotation(rot);
        transform.SetLossyScale(scale);
    }
    owner->RefreshLive(*this);
}

// The flag sits on the root of the moment, so re-parenting under another root can change what
// keptOnLoad answers.
void SceneObject::DontDestroyOnLoad() { Root().keepOnLoad = true; }

bool SceneObject::keptOnLoad() const {
    const SceneObject* o = this;
    while (o->parentObject) o = o->parentObject;
    return o->keepOnLoad;
}

void SceneObject::Attach(std::unique_ptr<Component> c, std::unique_ptr<Component> (*cloner)(const Component&),
                         std::uint8_t frameCalls) {
    c->owner = this;
    c->cloner = cloner;
    c->frameCalls = frameCalls;
    // Must follow the frameCalls assignment, which it reads.
    CountFrameCalls(*c, 1);
    Component& ref = *c;
    components.push_back(std::move(c));
    owner->OnComponentAdded(ref);
}

// With frameCalls 6 both updaters and lateUpdaters change, and unstarted too while `started` is
// false; counting out after `started` is set leaves unstarted as it was.
void SceneObject::CountFrameCalls(const Component& c, int by) {
    // A component with any per-frame call waits for its Start: Update and LateUpdate follow it.
    if (c.frameCalls && !c.started) unstarted = std::uint16_t(unstarted + by);
    if (c.frameCalls & detail::kUpdateCall) updaters = std::uint16_t(updaters + by);
    if (c.frameCalls & detail::kLateUpdateCall) lateUpdaters = std::uint16_t(lateUpdaters + by);
}

}  // namespace velvane
