/*
 * Keeps a gate's passage cell, laser and active flag in step: SetUp picks the starting state,
 * Prepare applies it a frame later, and Trigger changes it on a button signal.
 */
#include "objects/DoorGate.h"

#include "level/TrackCodes.h"
#include "objects/ArgText.h"
#include "objects/ButtonPlate.h"
#include "objects/TrackMaps.h"

namespace velvane {

using namespace TrackMaps;

void DoorGate::Awake() { buttons = ButtonPlate::events.Subscribe(this, &DoorGate::Trigger); }

void DoorGate::SetUp(std::string_view args, int x, int z, CellObjects*) {
    this->x = x;
    this->z = z;
    const GateArgs a = ArgText::ReadOrDefault<GateArgs>(ArgText::ReadGate, args, "Door gate", x, z, "it stays open, of group 0");
    group = a.group;
    // With the text "2_f" the gate starts open, unless a button of group 2 has already sent true.
    active = ButtonPlate::GroupState(group, a.active);
    StartRoutine(Prepare());
}

Routine DoorGate::Prepare() {
    co_await NextFrame();  // the row's other objects are created in this same frame
    SetObstacle(Ball(), kGroundLayer, ObstacleColumn(x - 1), z, kSolid);
    SetObstacle(Ball(), kGroundLayer, ObstacleColumn(x + 1), z, kSolid);
    // Reads the field after the wait, so a signal that arrived in between is kept.
    SetState(active);
}

void DoorGate::SetState(bool state) {
    SetObstacle(Ball(), kGroundLayer, ObstacleColumn(x), z, state ? kSolid : kEmpty);
    if (LaserIndicator) LaserIndicator->SetActive(state);
}

void DoorGate::Trigger(int groupID, bool state) {
    if (groupID != group) return;
    active = state;
    SetState(state);
}

}  // namespace velvane
