#include "ui/StartPrompt.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace velvane {

void StartPrompt::LateUpdate() {
    Label* label = prompt.Get();
    if (!label) return;
    const GameStats* g = game.Get();
    const bool waiting = g && !g->runing;
    SceneObject& o = label->gameObject();
    if (o.activeSelf() != waiting) o.SetActive(waiting);
    if (!waiting) {
        clock = 0;
        return;
    }
    // The pause's countdown stops the game's clock; the breath goes on in real time.
    clock += Time::UnscaledDeltaTime();
    const float breath = 0.5f + 0.5f * std::cos(clock * glm::two_pi<float>() / period);
    label->color.a = faintest + (1.0f - faintest) * breath;
}

}  // namespace velvane
