/*
 * Forwards the two pointer signals of its object's UiRect as one event; without a UiRect nothing
 * is subscribed.
 */
#include "ui/UIHoverEvent.h"

namespace velvane {

void UIHoverEvent::Awake() {
    UiRect* rect = GetComponent<UiRect>();
    if (!rect) return;
    entering = rect->pointerEnter.Subscribe([this] { hovered.Invoke(true); });
    leaving = rect->pointerLeave.Subscribe([this] { hovered.Invoke(false); });
}

}  // namespace velvane
