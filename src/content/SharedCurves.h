#pragma once
// The shared easing curves of the play scene (`MainValues.curves`), read from assets/curves.json:
// { "curves": [ { "name": "fall height", "keys": [[time, value, inTangent, outTangent], ...] }, ... ] }.
// Entry 0 and 1 shape a falling group, 2 a moving group, 4 the camera offset return and leaning,
// 1, 5 and 6 the rising road, moving tile and sinking road; 0 also a fragile tile's fall.
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/AnimationCurve.h"

namespace velvane {

/// Throws std::invalid_argument naming the entry for a malformed list or key.
std::vector<AnimationCurve> ReadCurves(const nlohmann::json& j);
/// The game's curve list from the assets.
std::vector<AnimationCurve> LoadCurves();

}  // namespace velvane
