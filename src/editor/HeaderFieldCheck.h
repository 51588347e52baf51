#pragma once
// What the settings window refuses as the level maker types: texts that would break the
// header (it separates its fields with ";") and speeds that are not a positive number.
#include <optional>
#include <string>
#include <string_view>

namespace velvane::HeaderFieldCheck {

/// The reason a name, author or password cannot be stored, or none when it can.
std::optional<std::string> TextProblem(std::string_view text);
/// The typed speed read as a number (a "," counts as the decimal separator), when it is a
/// positive number.
std::optional<float> ReadSpeed(std::string_view text);
/// The reason a typed speed cannot be stored, or none.
std::optional<std::string> SpeedProblem(std::string_view text);

}  // namespace velvane::HeaderFieldCheck
