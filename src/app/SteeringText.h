#pragma once
// A lane steering as the steering file `velvane play --steer` reads: "ROW X" lines, X the
// lane's centre (world x = lane - 2), rows written so that they read back exactly.
#include <string>
#include <string_view>
#include <vector>

#include "app/PlayCommand.h"
#include "level/SteeringSearch.h"

namespace velvane {

/// The file's text: `note` as "# " comment lines first (when given), then one line per turn.
std::string SteeringText(const LaneSteering& steering, std::string_view note = {});

/// The point of one turn: its row, and its lane's centre.
SteerPoint PointOf(const LaneTurn& turn);

/// The points a play run steers by when given that text.
std::vector<SteerPoint> SteerPointsOf(const LaneSteering& steering);

}  // namespace velvane
