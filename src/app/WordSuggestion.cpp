/*
 * Suggests a known word for a mistyped one: ClosestWord runs EditDistance against the candidates
 * in order and keeps the nearest below a limit that tightens with every better match.
 */
#include "app/WordSuggestion.h"

#include <algorithm>

namespace velvane {

std::size_t EditDistance(std::string_view a, std::string_view b) {
    // Three rows of the table: the one being filled and the two before it (for swaps).
    std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + change});
            // Swapped neighbours cost one edit on top of the row two back: "ab" to "ba" gives
            // before[0] + 1 = 1, where two changes would cost 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                current[j] = std::min(current[j], before[j - 2] + 1);
        }
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous[b.size()];
}

std::optional<std::string> ClosestWord(std::string_view word, const std::vector<std::string>& known) {
    constexpr std::size_t kMostEdits = 2;
    std::optional<std::string> best;
    // One more than the largest distance accepted, as the test below is strict: "cat" gives 3 and
    // accepts two edits, "x" gives 1 and accepts an exact match alone.
    std::size_t bestDistance = std::min(kMostEdits, word.size() ? word.size() - 1 : 0) + 1;
    for (const std::string& candidate : known) {
        const std::size_t d = EditDistance(word, candidate);
        if (d < bestDistance) {
            bestDistance = d;
            best = candidate;
        }
    }
    return best;
}

}  // namespace velvane
