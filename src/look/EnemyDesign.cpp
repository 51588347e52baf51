/*
 * Switches a track piece between groups of scene objects to fit the level style. Waking subscribes
 * the piece to the shared event and runs one update directly; later raises run the same update
 * until destruction drops the subscription. The level style must be written before the event is
 * raised, because the update reads it on the spot.
 */
#include "look/EnemyDesign.h"

#include <string>

#include "core/MainValues.h"
#include "platform/Log.h"

namespace velvane {
namespace {

void SetAll(const std::vector<Ref<SceneObject>>& objects, bool on) {
    for (const Ref<SceneObject>& o : objects)
        if (SceneObject* object = o.Get()) object->SetActive(on);
}

}  // namespace

Signal<> EnemyDesign::events;

void EnemyDesign::Awake() {
    subscription = events.Subscribe(this, &EnemyDesign::OnChange);
    OnChange();
}

void EnemyDesign::OnDestroy() { subscription.Reset(); }

void EnemyDesign::OnChange() {
    const auto& levelStyle = GlobalValues::MainValues::levelStyle;
    std::int32_t s = 0;
    if (geralType) {
        s = levelStyle[0];
        // With geralType a style of 0 means the default even if a variant has type 0; without it
        // such a variant would match.
        if (s == 0) return ShowDefault();
        if (s < 0) return;  // the piece keeps whatever it shows
    } else {
        if (type < 0 || static_cast<size_t>(type) >= levelStyle.size()) {
            Log::Error("The style-aware piece '" + gameObject().name + "' follows level style " + std::to_string(type) +
                       ", but there are only " + std::to_string(levelStyle.size()) + " (0 to " +
                       std::to_string(levelStyle.size() - 1) + ")");
            return;
        }
        s = levelStyle[static_cast<size_t>(type)];
    }
    // Hidden before the match is shown, so an object shared with the matching variant ends up
    // visible.
    for (const EnemyStyleSetting& setting : styles)
        if (setting.type != s) SetAll(setting.style, false);
    bool matched = false;
    for (const EnemyStyleSetting& setting : styles) {
        if (setting.type != s) continue;
        SetAll(defaultStyle, false);
        SetAll(setting.style, true);
        matched = true;
    }
    if (!matched) ShowDefault();
}

void EnemyDesign::ShowDefault() {
    for (const EnemyStyleSetting& setting : styles) SetAll(setting.style, false);
    SetAll(defaultStyle, true);
}

}  // namespace velvane
