#include "ui/UiRectMotion.h"

#include "platform/Transform.h"
#include "platform/Ui.h"

namespace velvane {

void UiRectMotion::SetRest() {
    const UiRect* rect = GetComponent<UiRect>();
    hasRest = rect != nullptr;
    if (!rect) return;
    restPosition = rect->anchoredPosition;
    restSizeDelta = rect->sizeDelta;
}

void UiRectMotion::Apply() {
    UiRect* rect = GetComponent<UiRect>();
    if (!rect) return;
    if (!hasRest) SetRest();
    const Transform& t = transform();
    rect->anchoredPosition = restPosition + glm::vec2(t.localPosition);
    // The anchors' share of the size follows the parent; only the rest of it is ours to scale.
    rect->sizeDelta = restSizeDelta;
    const glm::vec2 restSize = rect->size();
    rect->sizeDelta = restSizeDelta + restSize * (glm::vec2(t.localScale) - glm::vec2(1.0f));
}

}  // namespace velvane
