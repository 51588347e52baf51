#pragma once
// Scene-wide render settings of the current engine: linear fog and the ambient light. Themes
// write them; backends read them each frame.
#include "platform/Color.h"

namespace velvane {

struct RenderSettings {
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    /// Linear fog: no fog up to the start distance, full fog from the end distance on.
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};

    /// The settings of the current engine.
    static RenderSettings& Current();
};

}  // namespace velvane
