#include "objects/BesideTrack.h"

#include <cstdlib>

#include "level/TrackCodes.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace velvane {

namespace {
constexpr float kTrackEdge = 2.5f;  // half the width of the five lanes
}  // namespace

float BesideTrack::StandX(int column, int row, float clearance) {
    const int fromMiddle = column - kMiddleColumn;
    const float side = fromMiddle < 0 ? -1.0f : fromMiddle > 0 ? 1.0f : (row % 2 == 0 ? -1.0f : 1.0f);
    const int inward = kMiddleColumn - std::abs(fromMiddle);
    return side * (kTrackEdge + clearance + float(inward));
}

void BesideTrack::Place(SceneObject& obj, int column, int row) {
    auto* beside = obj.GetComponent<BesideTrack>();
    if (!beside || column < 0 || column > 2 * kMiddleColumn) return;
    // Relative to where the cell is: the tile it stands on may still be flying in.
    const float dx = StandX(column, row, beside->clearance) - WorldX(column);
    obj.transform.SetPosition(obj.transform.position() + glm::vec3(dx, 0, 0));
}

}  // namespace velvane
