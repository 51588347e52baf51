/*
 * Sorts the colour keys once, so that Evaluate can find the two around a time by binary search.
 */
#include "platform/Gradient.h"

#include <algorithm>
#include <cmath>

namespace velvane {

Gradient::Gradient(std::vector<Key> k) : keys(std::move(k)) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float t) const {
    if (keys.empty()) return Color::white;
    if (!std::isfinite(t) || t <= keys.front().time) return keys.front().color;
    if (t >= keys.back().time) return keys.back().color;
    // The checks above leave t between the end keys, so `next` has a key before it. With keys at
    // 0.2 and 0.6, t = 0.3 blends by 0.25.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    return Color::Lerp(a.color, b.color, (t - a.time) / (b.time - a.time));
}

}  // namespace velvane
