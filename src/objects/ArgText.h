#pragma once
// Reading the argument texts of track objects ("2_ta/0_fa/3_tb", "nt_3_4.5", "at_2"). The texts
// come from the level editor; a number that cannot be read is reported to the log and the field
// keeps its value, so one broken object never stops the rest of its row from being built.
#include <string>
#include <string_view>
#include <vector>

namespace velvane::ArgText {

/// The pieces of `text` between the separators (an empty text gives one empty piece).
std::vector<std::string_view> Split(std::string_view text, char separator);
/// Piece `index` of `parts`, or the empty text when there are fewer pieces.
std::string_view Part(const std::vector<std::string_view>& parts, size_t index);
/// Character `index` of `text`, or '\0' past its end.
char CharAt(std::string_view text, size_t index);
/// Reads a decimal integer into `value`; otherwise logs "<what>: cannot read <text>" and returns false.
bool ReadInt(std::string_view text, int& value, std::string_view what);
/// Reads a decimal number with "." into `value`; otherwise logs and returns false.
bool ReadFloat(std::string_view text, float& value, std::string_view what);

}  // namespace velvane::ArgText
