#pragma once
// Tells when the pointer comes over its control (true) and leaves it (false).
#include "platform/Component.h"
#include "platform/Signal.h"
#include "platform/Ui.h"

namespace velvane {

class UIHoverEvent : public Component {
public:
    UiEvent<bool> hovered;

protected:
    void Awake() override;

private:
    Subscription entering, leaving;
};

}  // namespace velvane
