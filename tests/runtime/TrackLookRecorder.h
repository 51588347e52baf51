#pragma once
// A stand-in for the theme and filter managers: it does nothing to the picture and keeps every
// request, in the order they came, for headless tests of the track triggers.
#include <string>
#include <vector>

#include "look/TrackLook.h"
#include "platform/Component.h"
#include "platform/ComponentRef.h"

namespace velvane {

class TrackLookRecorder : public Component, public ThemeChanges, public FilterEffects {
public:
    enum class Kind { Theme, Filter, DisableAll };
    struct Request {
        Kind kind;
        ThemeCapsule theme;             // Theme
        float pos = 0;                  // Filter
        std::vector<std::string> args;  // Filter
    };
    std::vector<Request> requests;

    void CompleteChange(const ThemeCapsule& theme) override { requests.push_back({Kind::Theme, theme.Copy(), 0, {}}); }
    void SetEffect(float pos, const std::vector<std::string>& args) override {
        requests.push_back({Kind::Filter, ThemeCapsule{}, pos, args});
    }
    void DisableAll() override { requests.push_back({Kind::DisableAll, ThemeCapsule{}, 0, {}}); }
};

}  // namespace velvane
