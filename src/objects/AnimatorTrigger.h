#pragma once
// Sets parameters of its object's state machine when the object's clips reach their events:
// an event "Trigger" with number i applies entry i of `events`.
#include <string>
#include <vector>

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace velvane {

class AnimatorTrigger : public Component, public AnimationEventReceiver {
public:
    enum class Type { Trigger = 0, Bool = 1, Int = 2, Float = 3 };
    struct EventOptions {
        Type option = Type::Trigger;
        std::string name;  // the parameter
        bool boolValue = false;
        int intValue = 0;
        float floatValue = 0;
    };

    std::vector<EventOptions> events;
    Ref<Animator> animator;  // the object's state machine; found on the object when not set

    /// Applies entry i of `events` (nothing for an index out of range).
    void Trigger(int i);
    void OnAnimationEvent(const AnimationEvent& e) override;

protected:
    void Awake() override;
};

}  // namespace velvane
