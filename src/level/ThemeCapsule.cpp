#include "level/ThemeCapsule.h"

#include "core/MainValues.h"

namespace velvane {

void ThemeCapsule::SetDesignSettings() const {
    auto& levelStyle = GlobalValues::MainValues::levelStyle;
    levelStyle.fill(0);
    for (const LevelDesign& design : levelDesign) {
        // The events text may carry any 16-bit type; only 0..3 exist.
        if (design.type < 0 || static_cast<std::size_t>(design.type) >= levelStyle.size()) continue;
        levelStyle[static_cast<std::size_t>(design.type)] = design.style;
    }
}

}  // namespace velvane
