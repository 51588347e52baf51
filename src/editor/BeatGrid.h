#pragma once
// Where the music's beats fall on the rows, and how loud it is along them: the editor draws a
// line across the grid at every beat and the music's waveform beside it, so a level maker can
// put obstacles on the beat. A beat at time t lies at row t × level speed (the ball passes row
// r at r ÷ speed seconds).
#include <cstdint>
#include <vector>

namespace velvane::BeatGrid {

/// Beat times of a steady tempo: offset, offset + 60/bpm, ... below `duration` seconds (none for
/// a bpm that is not positive). A negative offset starts at the first beat from 0 on.
std::vector<float> BeatsFromBpm(float bpm, float offset, float duration);

/// Onset times found in the music: the moments its short-time energy jumps well above the
/// recent average (at most one every `minGap` seconds). `mono` holds one channel at `rate`.
std::vector<float> Onsets(const std::vector<float>& mono, int rate, float minGap = 0.12f);

/// The peak level 0..1 of the music over each of `rows` rows at `speed` rows per second.
std::vector<float> RowLevels(const std::vector<float>& mono, int rate, float speed, int rows);

/// The row a time lies at.
inline float RowOfTime(float seconds, float speed) { return seconds * speed; }

}  // namespace velvane::BeatGrid
