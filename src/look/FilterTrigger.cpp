/*
 * Waits until the ball reaches triggerPos, then hands its filter texts to the current manager and
 * destroys its own object, so it fires once.
 */
#include "look/FilterTrigger.h"

#include "core/MainValues.h"
#include "look/FilterManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace velvane {

using GlobalValues::MainValues;

void FilterTrigger::Update() {
    SceneObject* ball = MainValues::ball.Get();
    if (!ball || triggerPos > ball->transform.position().z) return;
    // Passing triggerPos instead of the ball's z keeps the fade's start independent of the frame
    // rate.
    if (FilterManager* manager = FilterManager::filterManager.Get()) manager->SetEffect(triggerPos, filterArgs);
    else Log::Error("There is no FilterManager yet");
    engine().Destroy(&gameObject());
}

}  // namespace velvane
