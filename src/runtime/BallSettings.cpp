/*
 * Looks up height layers in the ball's row tables and loads its motion curves from JSON. The
 * curves are written straight into the caller's settings one after another, so when a later entry
 * throws, the earlier ones are already replaced.
 */
#include "runtime/BallSettings.h"

#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/MathUtil.h"

namespace velvane {

std::uint8_t LayerTables::At(std::span<const std::uint8_t> table, int rowsTravelled) {
    if (table.empty()) return kGroundLayer;
    // With the nine entries of superJump, row 12 reads index 8 (ground) and row -1 reads index 0.
    return table[size_t(Clamp(rowsTravelled, 0, int(table.size()) - 1))];
}

void ReadBallCurves(const nlohmann::json& curveFile, BallSettings& ball) {
    auto found = curveFile.is_object() ? curveFile.find("ball") : curveFile.end();
    if (found == curveFile.end() || !found->is_object())
        throw std::invalid_argument("curves: \"ball\" is not an object");
    const std::pair<const char*, AnimationCurve*> named[] = {
        {"jumpMotion", &ball.jumpMotion},       {"smalljumpMotion", &ball.smalljumpMotion},
        {"flyMotion", &ball.flyMotion},         {"yinxingMotion", &ball.yinxingMotion},
        {"qingxieMotion", &ball.qingxieMotion},
    };
    for (const auto& [name, curve] : named) {
        auto entry = found->find(name);
        if (entry == found->end()) continue;
        // An entry that is not an object takes the same error path as one without "keys".
        auto keys = entry->is_object() ? entry->find("keys") : entry->end();
        if (keys == entry->end()) throw std::invalid_argument(std::string("ball.") + name + ": \"keys\" is missing");
        try {
            *curve = CurveFromJson(*keys);
        } catch (const std::invalid_argument& e) {
            // Thrown again with the curve's name in front, since the parser does not know which
            // curve it reads.
            throw std::invalid_argument(std::string("ball.") + name + ": " + e.what());
        }
    }
}

}  // namespace velvane
