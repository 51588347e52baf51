/*
 * Looks up animation controllers by name in one shared map, filled from the ground and decor sets
 * on first use, and attaches them to scene objects. OfClips and ProgressClip are the pieces for
 * making such controllers.
 */
#include "content/SceneAnimations.h"

#include <stdexcept>

#include "objects/ProgressAnimation.h"
#include "platform/SceneObject.h"

namespace velvane::SceneAnimations {

namespace {

const ControllerMap& All() {
    static const ControllerMap map = [] {
        ControllerMap m;
        AddGroundControllers(m);
        AddDecorControllers(m);
        return m;
    }();
    return map;
}

}  // namespace

std::shared_ptr<const AnimatorController> Controller(std::string_view name) {
    const ControllerMap& map = All();
    auto it = map.find(name);
    if (it == map.end()) throw std::out_of_range("there is no animation controller \"" + std::string(name) + "\"");
    return it->second;
}

std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (const auto& entry : All()) out.push_back(entry.first);
    return out;
}

Animator& Drive(SceneObject& root, ProgressAnimation& animation, std::string_view name) {
    auto& animator = root.AddComponent<Animator>();
    // An unknown name throws here, when root already has its Animator but the animation is not yet
    // linked to it.
    animator.SetController(Controller(name));
    animation.controller = &animator;
    animation.focalFrame = kFocalFrame;
    return animator;
}

std::shared_ptr<const AnimatorController> OfClips(std::string name, const std::vector<std::shared_ptr<AnimationClip>>& clips) {
    auto c = std::make_shared<AnimatorController>(std::move(name));
    // Each state takes its clip's name and goes into layer 0, so the clips need distinct names to
    // be told apart.
    for (const auto& clip : clips) c->AddState(0, clip->name, clip);
    return c;
}

std::shared_ptr<AnimationClip> ProgressClip(std::string name, bool loop) {
    // The length is the frame count over the frame rate; the cast keeps a fractional result from
    // being cut off.
    return std::make_shared<AnimationClip>(std::move(name), float(kFrames) / kFrameRate, kFrameRate, loop);
}

}  // namespace velvane::SceneAnimations
