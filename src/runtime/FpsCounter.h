#pragma once
// The frames-per-second display of the play scene: its colour and text for the frames
// counted in the last second.
#include <string>

#include "platform/Color.h"

namespace velvane {

struct FpsCounter {
    /// Red below 25 frames, yellow for 25 to 29, green from 30.
    static Color ColorFor(int frames);
    /// "FPS: " and the count in dark grey markup.
    static std::string TextFor(int frames);
};

}  // namespace velvane
