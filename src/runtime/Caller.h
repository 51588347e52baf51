#pragma once
// Publishes a design choice: on request the level style becomes `design` and every style-aware
// piece is told to show its matching variant.
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Signal.h"

namespace velvane {

class Caller : public Component {
public:
    std::vector<std::int16_t> design{0, 0, 0, 0};  // style per design type
    bool change = false;                           // request, handled in the next frame

    /// The design-changed event of the style-aware pieces: raised after the level style changed.
    static Signal<>& DesignChanged();

protected:
    void Update() override;
};

}  // namespace velvane
