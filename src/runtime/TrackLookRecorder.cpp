/*
 * Appends each request to one list in arrival order, leaving the fields a kind does not use empty
 * or zero.
 */
#include "runtime/TrackLookRecorder.h"

namespace velvane {

void TrackLookRecorder::CompleteChange(const ThemeCapsule& theme) {
    requests.push_back({Kind::Theme, theme.Copy(), 0, {}});
}

void TrackLookRecorder::SetEffect(float pos, const std::vector<std::string>& args) {
    requests.push_back({Kind::Filter, ThemeCapsule{}, pos, args});
}

void TrackLookRecorder::DisableAll() { requests.push_back({Kind::DisableAll, ThemeCapsule{}, 0, {}}); }

}  // namespace velvane
