/*
 * Keeps one high-air cell of the ball's obstacle map in step with the visible TV model. SetState
 * writes both together, one frame after set-up and again on every button signal of the gate's
 * group.
 */
#include "objects/TvGate.h"

#include <string>

#include "level/TrackCodes.h"
#include "objects/ArgText.h"
#include "objects/ButtonPlate.h"
#include "objects/TrackMaps.h"
#include "platform/Log.h"

namespace velvane {

using namespace TrackMaps;

void TvGate::Awake() { buttons = ButtonPlate::events.Subscribe(this, &TvGate::Trigger); }

void TvGate::SetUp(std::string_view args, int x, int z) {
    this->x = x;
    this->z = z;
    Log::Message(std::string(args));
    const GateArgs a = ArgText::ReadOrDefault<GateArgs>(ArgText::ReadGate, args, "TV gate", x, z, "it stays absent, of group 0");
    group = a.group;
    active = ButtonPlate::GroupState(group, a.active);
    StartRoutine(Prepare());
}

Routine TvGate::Prepare() {
    co_await NextFrame();
    // Reads `active` only after the wait, so a signal that arrived during that frame is kept.
    SetState(active);
}

void TvGate::SetState(bool state) {
    SetObstacle(Ball(), kHighAirLayer, ObstacleColumn(x), z, state ? kSolid : kEmpty);
    if (TvModel) TvModel->SetActive(state);
}

void TvGate::Trigger(int groupID, bool state) {
    if (groupID != group) return;
    active = state;
    SetState(state);
}

}  // namespace velvane
