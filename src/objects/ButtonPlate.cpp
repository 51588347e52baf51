/*
 * Turns the first press of a button into a stored group value and a signal: listeners that exist
 * hear the signal, and ones built later ask GroupState. The signal and the map are static, so all
 * buttons share them.
 */
#include "objects/ButtonPlate.h"

#include "level/TrackCodes.h"
#include "objects/ArgText.h"
#include "platform/MathUtil.h"

namespace velvane {

TriggerEvent ButtonPlate::events;
std::map<int, bool> ButtonPlate::pressedGroups;

namespace {
void Show(const Ref<SceneObject>& object, bool on) {
    if (object) object->SetActive(on);
}
}  // namespace

void ButtonPlate::SetUp(std::string_view args) {
    // The button is placed on its tile: its position tells the cell for the report.
    const glm::vec3 at = transform().position();
    const ButtonArgs a =
        ArgText::ReadOrDefault<ButtonArgs>(ArgText::ReadButton, args, "Button", RoundToInt(TrackColumnOfX(at.x)),
                                           RoundToInt(at.z), "it is a button of group 0 that only clicks");
    altVisual = a.altVisual;
    type = a.type;
    groupID = a.group;
    Show(triggerA, !altVisual);
    Show(triggerB, altVisual);
}

void ButtonPlate::Trigger() {
    if (used) return;
    Show(altVisual ? triggeredB : triggeredA, true);
    Show(triggerA, false);
    Show(triggerB, false);
    if (sound) sound->Play();
    used = true;
    if (groupID <= 0) return;
    // Stored before the signal goes out, so a listener that calls GroupState while handling it
    // already gets the new value. A later button of the same group overwrites the entry.
    pressedGroups[groupID] = type;
    events.Invoke(groupID, type);
}

bool ButtonPlate::GroupState(int group, bool fromText) {
    // Looked up with find because operator[] would add a false entry for a group nobody pressed.
    auto it = pressedGroups.find(group);
    return it == pressedGroups.end() ? fromText : it->second;
}

}  // namespace velvane
