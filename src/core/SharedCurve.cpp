/*
 * Looks the list up again on each call, so a list published later is used at once.
 */
#include "core/SharedCurve.h"

#include "core/MainValues.h"

namespace velvane {

float SharedCurve(std::size_t index, float t) {
    const auto* curves = GlobalValues::MainValues::curves;
    if (!curves || index >= curves->size()) return 0.0f;
    return (*curves)[index].Evaluate(t);
}

}  // namespace velvane
