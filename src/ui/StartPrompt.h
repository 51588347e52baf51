#pragma once
// "Tap to start" while the level waits for the touch that starts a run: shown from the level's
// load and after every restart until the run rolls, gone while it rolls and on its result
// panel. It breathes gently so the frozen first frame reads as waiting, not as stuck.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Ui.h"
#include "runtime/GameStats.h"

namespace velvane {

class StartPrompt : public Component {
public:
    Ref<GameStats> game;
    Ref<Label> prompt;
    float period = 1.6f;     // seconds of one breath
    float faintest = 0.55f;  // the text's opacity at the bottom of a breath

protected:
    void LateUpdate() override;

private:
    float clock = 0;
};

}  // namespace velvane
