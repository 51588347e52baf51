/*
 * Animates the title through two strands that share `strength`: the coroutine started in Awake
 * writes it together with the colour, while Update reads it each frame to displace the letters.
 * Positions are recorded first, because each offset is taken from them anew and so never
 * accumulates.
 */
#include "ui/TitleManager.h"

#include <algorithm>

#include "platform/Perlin.h"
#include "platform/Time.h"

namespace velvane {

void TitleManager::Awake() {
    Tint(fade.Evaluate(0));
    initialPositions.clear();
    // An empty reference still gets an entry, so index j means the same letter in both lists.
    for (const Ref<UiRect>& l : letter) initialPositions.push_back(l ? l->anchoredPosition : glm::vec2(0.0f));
    StartRoutine(Splash());
}

void TitleManager::Update() {
    const float now = Time::SinceStart();
    for (size_t j = 0; j < letter.size() && j < initialPositions.size(); ++j) {
        UiRect* l = letter[j].Get();
        if (!l) continue;
        const float g = PerlinNoise(distanceMultiplier * float(j), now);
        const float h = PerlinNoise(now, distanceMultiplier * float(j));
        // Noise of 0.5 leaves a letter in place; at strength 7.5 a sample of 0.75 shifts it by
        // 3.75.
        l->anchoredPosition = initialPositions[j] + strength * glm::vec2(2 * g - 1, 2 * h - 1);
    }
}

Routine TitleManager::Splash() {
    co_await Seconds(1.0f);
    for (float t = 0;;) {
        strength = 7.5f + fallOff.Evaluate(t);
        Tint(fade.Evaluate(t));
        if (t >= 1) co_return;  // from here on the final values stay
        // Capped at 1 so that the last pass evaluates both curves exactly at their end.
        t = std::min(1.0f, t + Time::DeltaTime() * speed);
        co_await NextFrame();
    }
}

void TitleManager::Tint(const Color& c) {
    if (titleMaterial) titleMaterial->SetColor("_Color", c);
    // The interface draws the letters' labels, so they carry the title's colour themselves.
    for (const Ref<UiRect>& l : letter)
        if (l)
            if (Label* label = l->GetComponent<Label>()) label->color = c;
}

}  // namespace velvane
