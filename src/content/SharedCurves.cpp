/*
 * Turns the list in curves.json into AnimationCurve objects in file order, so a curve's index is
 * its place in the list. LoadCurves passes ReadCurves to its cache as the parser.
 */
#include "content/SharedCurves.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "content/AssetCache.h"

namespace velvane {

std::vector<AnimationCurve> ReadCurves(const nlohmann::json& j) {
    auto list = j.find("curves");
    if (!j.is_object() || list == j.end() || !list->is_array()) throw std::invalid_argument("curves: \"curves\" is not a list");
    std::vector<AnimationCurve> out;
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& entry = (*list)[i];
        auto keys = entry.is_object() ? entry.find("keys") : entry.end();
        if (!entry.is_object() || keys == entry.end())
            throw std::invalid_argument("curves[" + std::to_string(i) + "]: \"keys\" is missing");
        try {
            out.push_back(CurveFromJson(*keys));
        } catch (const std::invalid_argument& e) {
            // Rethrown with the entry's index in front, as in "curves[2]: ..."; one bad entry
            // fails the whole list.
            throw std::invalid_argument("curves[" + std::to_string(i) + "]: " + e.what());
        }
    }
    return out;
}

std::vector<AnimationCurve> LoadCurves() {
    // Static, so calls share one cache.
    static AssetCache<std::vector<AnimationCurve>> curves("curves.json", ReadCurves);
    return curves.Get();
}

}  // namespace velvane
