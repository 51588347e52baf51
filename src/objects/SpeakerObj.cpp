/*
 * Drives a speaker's shake and pumping cone from the music's loudness, and its lights from a
 * separate clock. Awake keeps the head's resting position, and Update offsets from that rather
 * than from the current position, so the jitter does not add up over frames.
 */
#include "objects/SpeakerObj.h"

#include "platform/MathUtil.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace velvane {

void SpeakerObj::Awake() {
    if (SceneObject* h = head.Get()) headStart = h->transform.localPosition;
}

void SpeakerObj::Update() {
    const float L = musicLoudness ? *musicLoudness : 0.0f;
    const float r = L * shakeAmplitude;
    Random& random = Random::Global();
    const glm::vec3 jitter{random.Range(-r, r), random.Range(-r, r), random.Range(-r, r)};
    if (SceneObject* h = head.Get()) {
        h->transform.localPosition = headStart + jitter;
        h->transform.localScale = glm::vec3(1.0f) + jitter;
    }
    if (SceneObject* s = speaker.Get()) {
        const float size = Lerp(0.715f, 0.8f, L);
        s->transform.localScale = {size, size, 0.7f};
        s->transform.localPosition = {0.0f, 0.7f, Lerp(0.28f, 0.35f, L)};
    }
    timer += Time::DeltaTime();
    // A loop, so a long frame loses no steps: 2.5 seconds from timer 0 advances two lights and
    // leaves 0.5.
    while (timer > 1.0f) {
        timer -= 1.0f;
        state = (state + 1) % 3;
    }
    Lights();
}

void SpeakerObj::Lights() {
    const Ref<SceneObject>* lights[] = {&lightA, &lightB, &lightC};
    for (int i = 0; i < 3; ++i)
        if (SceneObject* l = lights[i]->Get(); l && l->activeSelf() != (state == i)) l->SetActive(state == i);
}

}  // namespace velvane
