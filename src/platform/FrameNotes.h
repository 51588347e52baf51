#pragma once
// Short notes of what a frame did that its counts do not show ("theme 2", "restart", "scene 1"),
// for the statistics of window runs, which name the slowest frames with them. Notes are kept
// only while someone collects them, so a run without statistics keeps nothing.
#include <string>
#include <string_view>
#include <vector>

namespace velvane::FrameNotes {

void Collect(bool on);
bool Collecting();
void Add(std::string_view note);
/// The notes since the last call.
std::vector<std::string> Take();

}  // namespace velvane::FrameNotes
