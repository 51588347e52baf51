/*
 * Turns animation events into Animator parameters: OnAnimationEvent lets through only the function
 * name "Trigger" and passes the event's integer on as an index, and the entry's type picks the
 * setter.
 */
#include "objects/AnimatorTrigger.h"

namespace velvane {

void AnimatorTrigger::Awake() {
    // An animator assigned beforehand takes precedence.
    if (!animator) animator = GetComponent<Animator>();
}

void AnimatorTrigger::Trigger(int i) {
    Animator* a = animator.Get();
    if (!a || i < 0 || size_t(i) >= events.size()) return;
    const EventOptions& e = events[size_t(i)];
    switch (e.option) {
        case Type::Trigger: a->SetTrigger(e.name); break;
        case Type::Bool: a->SetBool(e.name, e.boolValue); break;
        case Type::Int: a->SetInteger(e.name, e.intValue); break;
        case Type::Float: a->SetFloat(e.name, e.floatValue); break;
    }
}

void AnimatorTrigger::OnAnimationEvent(const AnimationEvent& e) {
    if (e.functionName == "Trigger") Trigger(e.intParameter);
}

}  // namespace velvane
