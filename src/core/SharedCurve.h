#pragma once
// The shared easing curves of the play scene (published by game state as MainValues::curves).
#include <cstddef>

namespace velvane {

/// Curve `index` of the shared list at t. A list that is not published, or too short, reads as
/// a curve without keys (0), so a scene without its curves still runs.
float SharedCurve(std::size_t index, float t);

}  // namespace velvane
