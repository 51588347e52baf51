#pragma once
// What the level verifier reads of a headless run: the level as the run loaded it (for finding
// the rows where lane choices matter), and a fingerprint of the run's state when it is paused,
// so that two runs that got into the same state by different steerings are searched once.
#include <cstdint>
#include <span>

#include "app/PlayCommand.h"
#include "level/TrackFacts.h"
#include "platform/Signal.h"

namespace velvane {

/// The level of a loaded run (stepping `fps` frames a simulated second): grid and maps as
/// loaded, start and finish, speed and jump lengths.
TrackFacts FactsOf(const HeadlessPlay& play, float fps);

/// Keeps a fingerprint of the button signals a run raises (group, value and the ball's row):
/// they decide the later states of lasers, turrets and gates, some of them not yet on the maps.
class ButtonLog {
public:
    explicit ButtonLog(const HeadlessPlay& play);
    std::uint64_t Fingerprint() const { return hash; }

private:
    std::uint64_t hash = 0;
    Subscription listening;
};

/// The state of a paused run as far as its future goes: the ball's place, sideways motion and
/// airborne motion, the camera rig, the steering lines still ahead of the ball, the maps from
/// the row behind the ball to the end (pickups, which change nothing, left out), the
/// random-lane map, the random numbers still to come and the buttons pressed. Sideways
/// positions and speeds are compared to a tenth, so runs that settled in the same lane agree.
std::uint64_t StateFingerprint(const HeadlessPlay& play, const ButtonLog& buttons, std::span<const SteerPoint> steering);

}  // namespace velvane
