#pragma once
// A filter change placed in a scene: once the ball's forward position reaches `triggerPos`, it
// hands `filterArgs` to the live filter manager (or logs that there is none) and destroys its
// own object, so it fires once.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace velvane {

class FilterTrigger : public Component {
public:
    float triggerPos = -1.0f;              // row
    std::vector<std::string> filterArgs;   // filter change texts

protected:
    void Update() override;
};

}  // namespace velvane
