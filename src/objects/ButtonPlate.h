#pragma once
// A button on the track (floor button 65, TV button 238). When the ball first rolls onto it, it
// clicks once and sends its group number and value on the process-wide button signal `events`.
#include <map>
#include <string_view>

#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Signal.h"

namespace velvane {

/// The button signal: (group, value). Subscribers are called in the order they subscribed.
using TriggerEvent = Signal<int, bool>;

class ButtonPlate : public Component {
public:
    /// The button signal: laser channels, turrets and gates of the group take the value.
    static TriggerEvent events;

    int groupID = -1;        // group sent
    bool type = false;       // value sent: true switches the group on
    bool altVisual = false;  // the second look
    Ref<AudioSource> sound;  // click
    Ref<SceneObject> triggerA, triggerB;      // unpressed looks
    Ref<SceneObject> triggeredA, triggeredB;  // pressed looks
    bool used = false;       // already pressed

    /// Reads "{look}{value}_{group}" ("at_2": first look, sends on, group 2) and shows the
    /// unpressed look it names. An unreadable text gives a button of group 0, which only clicks.
    void SetUp(std::string_view args);
    /// The ball rolled onto it: the first time, the pressed look, the click and, for a group
    /// above 0, the signal. Never again afterwards.
    void Trigger();

    /// The state a pressed button of `group` left its listeners in during this run, or
    /// `fromText` when none was pressed. Listeners are built only a few rows ahead of the ball,
    /// so one built after its button was pressed takes the state from here, not from its text.
    static bool GroupState(int group, bool fromText);
    /// A new run: no button has been pressed yet.
    static void ForgetPresses() { pressedGroups.clear(); }
    /// What the buttons pressed in this run sent, by group.
    static const std::map<int, bool>& Presses() { return pressedGroups; }
    /// A run that goes on as if these had been pressed (a practice run from its checkpoint).
    static void SetPresses(std::map<int, bool> presses) { pressedGroups = std::move(presses); }

private:
    static std::map<int, bool> pressedGroups;  // group -> value last sent in this run
};

}  // namespace velvane
