#include "runtime/Caller.h"

#include "core/MainValues.h"
#include "look/EnemyDesign.h"

namespace velvane {

Signal<>& Caller::DesignChanged() { return EnemyDesign::events; }

void Caller::Update() {
    if (!change) return;
    change = false;
    // The level style has four entries; a shorter design leaves the rest at style 0.
    auto& style = GlobalValues::MainValues::levelStyle;
    for (std::size_t t = 0; t < style.size(); ++t) style[t] = t < design.size() ? design[t] : 0;
    DesignChanged().Invoke();
}

}  // namespace velvane
