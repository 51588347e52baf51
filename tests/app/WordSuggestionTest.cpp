// The nearest known word for a mistyped one.
#include <gtest/gtest.h>

#include "app/WordSuggestion.h"

using namespace velvane;

namespace {

TEST(WordSuggestion, EditDistanceCountsInsertionsRemovalsChangesAndSwaps) {
    struct Case {
        const char *a, *b;
        size_t distance;
    } cases[] = {
        {"play", "play", 0}, {"pley", "play", 1}, {"paly", "play", 1}, {"ply", "play", 1},
        {"plays", "play", 1}, {"", "info", 4},    {"info", "", 4},     {"kitten", "sitting", 3},
        {"ab", "ba", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(EditDistance(c.a, c.b), c.distance) << c.a << " / " << c.b;
}

TEST(WordSuggestion, ClosestWordIsNearEnoughOrNothing) {
    const std::vector<std::string> known = {"play", "edit", "pack", "unpack", "info"};
    struct Case {
        const char* word;
        std::optional<std::string> closest;
    } cases[] = {
        {"pley", "play"}, {"unpak", "unpack"}, {"edti", "edit"}, {"infoo", "info"},
        {"pakc", "pack"},                      // a swap
        {"unpacked", "unpack"},                // two edits
        {"inform", "info"},                    // two edits
        {"xyzzy", std::nullopt}, {"pl", std::nullopt},  // two edits, but as many as the word is long
        {"e", std::nullopt},     {"", std::nullopt},     {"stop", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ClosestWord(c.word, known), c.closest) << c.word;
    // Of words equally near, the first known one.
    EXPECT_EQ(ClosestWord("pac", {"pack", "pace"}), "pack");
}

}  // namespace
