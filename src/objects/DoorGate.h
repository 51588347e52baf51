#pragma once
// A gate across its cell: two posts beside it always block, the passage is closed by a laser
// while the gate is active. Buttons of its group open and close it.
#include <string_view>

#include "objects/TrackMaps.h"
#include "platform/Component.h"
#include "platform/ComponentRef.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Signal.h"

namespace velvane {


class DoorGate : public Component {
public:
    Ref<SceneObject> LaserIndicator;  // the laser across the passage, shown while closed
    int x = 0, z = 0;                 // the gate's cell
    int group = 0;                    // button group
    bool active = false;              // closed

    /// Reads "{group}_{t|f}" ("2_f": group 2, starts open), stores the cell and takes its state
    /// one frame later; tg is not used. An unreadable text gives an open gate of group 0. A button
    /// of its group pressed earlier in the run decides the state instead of the text.
    void SetUp(std::string_view args, int x, int z, CellObjects* tg);
    /// Button signal: a signal of its group closes (true) or opens it.
    void Trigger(int groupID, bool state);
    /// The passage cell blocks while closed; the laser shows it.
    void SetState(bool state);
    /// One frame after set-up: the posts block, and the gate takes its state.
    Routine Prepare();

protected:
    void Awake() override;
    void OnDestroy() override { buttons.Reset(); }

private:
    Subscription buttons;  // leaves the button signal when the gate goes
};

}  // namespace velvane
