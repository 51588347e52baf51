#pragma once
// "Did you mean ...?" for a mistyped word: the closest of the words the program knows.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velvane {

/// Edits that turn `a` into `b`: inserting, removing or changing one character, or swapping two
/// neighbours (the commonest slip of the fingers).
std::size_t EditDistance(std::string_view a, std::string_view b);

/// The known word nearest to `word`, when it is near enough to be what was meant: at most two
/// edits, and fewer edits than `word` has characters (so "x" suggests nothing). The first of
/// equally near words wins.
std::optional<std::string> ClosestWord(std::string_view word, const std::vector<std::string>& known);

}  // namespace velvane
