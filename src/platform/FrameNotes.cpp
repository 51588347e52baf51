/*
 * Keeps one process-wide list that Add extends only while collecting is on; switching it off drops
 * whatever Take has not fetched.
 */
#include "platform/FrameNotes.h"

#include <utility>

namespace velvane::FrameNotes {
namespace {

struct Notes {
    bool on = false;
    std::vector<std::string> list;
};

Notes& State() {
    static Notes notes;
    return notes;
}

}  // namespace

void Collect(bool on) {
    State().on = on;
    if (!on) State().list.clear();
}

bool Collecting() { return State().on; }

void Add(std::string_view note) {
    if (State().on) State().list.emplace_back(note);
}

// Leaves an empty list behind and collecting as it was.
std::vector<std::string> Take() { return std::exchange(State().list, {}); }

}  // namespace velvane::FrameNotes
