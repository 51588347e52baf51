#pragma once
// A TV hanging over its cell in high air; buttons of its group make it appear and vanish.
#include <string_view>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Signal.h"

namespace velvane {

class TvGate : public Component {
public:
    Ref<SceneObject> TvModel;  // shown while present
    int x = 0, z = 0;          // the gate's cell
    int group = 0;             // button group
    bool active = false;       // present

    /// Reads "{group}_{t|f}" ("3_t": group 3, present at start), stores the cell, logs the text
    /// and takes its state one frame later. An unreadable text gives an absent TV of group 0. A
    /// button of its group pressed earlier in the run decides the state instead of the text.
    void SetUp(std::string_view args, int x, int z);
    /// Button signal: a signal of its group makes it present (true) or absent.
    void Trigger(int groupID, bool state);
    /// High air of its cell blocks while present; the TV shows it.
    void SetState(bool state);
    /// One frame after set-up: the TV takes its state.
    Routine Prepare();

protected:
    void Awake() override;
    void OnDestroy() override { buttons.Reset(); }

private:
    Subscription buttons;
};

}  // namespace velvane
