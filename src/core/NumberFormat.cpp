#include "core/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace velvane {

namespace {

[[noreturn]] void Fail(std::string_view text, std::string_view what) {
    std::string message = "\"";
    message.append(text);
    message += "\" ";
    message.append(what);
    throw FormatError(message);
}

// Texts written by other tools pad their numbers or sign them ("+3"): blanks around the number
// and one sign before it are what a common decimal reader takes, and all we take beyond digits.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

/// The text without its surrounding blanks and its sign; `negative` tells which sign it had.
std::string_view Unsigned(std::string_view text, bool& negative) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    return text;
}

// Level texts hold tens of thousands of short integers: up to nine digits cannot overflow, so
// they are read directly; longer texts go through from_chars with its range check.
template <typename T>
T ParseIntegerIn(std::string_view text, T lo, T hi, std::string_view what) {
    bool negative = false;
    const std::string_view digits = Unsigned(text, negative);
    if (digits.empty()) Fail(text, "is not a decimal integer");
    std::uint64_t magnitude = 0;
    if (digits.size() <= 9) {
        for (char c : digits) {
            const unsigned d = static_cast<unsigned>(c) - '0';
            if (d > 9) Fail(text, "is not a decimal integer");
            magnitude = magnitude * 10 + d;
        }
    } else {
        const char* last = digits.data() + digits.size();
        auto [ptr, ec] = std::from_chars(digits.data(), last, magnitude);
        if (ptr != last || ec == std::errc::invalid_argument) Fail(text, "is not a decimal integer");
        if (ec == std::errc::result_out_of_range) Fail(text, what);
    }
    // lo is never above 0, so its magnitude fits the unsigned range.
    const std::uint64_t limit = negative ? std::uint64_t(-std::int64_t(lo)) : std::uint64_t(hi);
    if (magnitude > limit) Fail(text, what);
    return static_cast<T>(negative ? -std::int64_t(magnitude) : std::int64_t(magnitude));
}

bool StartsLikeNumber(std::string_view text) {
    if (text.empty()) return false;
    char c = text.front();
    // from_chars would also take "inf" and "nan", which are no numbers in a level text.
    return (c >= '0' && c <= '9') || c == '.';
}

}  // namespace

std::int32_t NumberFormat::ParseInt(std::string_view text) const {
    return ParseIntegerIn<std::int32_t>(text, std::numeric_limits<std::int32_t>::min(),
                                        std::numeric_limits<std::int32_t>::max(),
                                        "is out of the range of a 32-bit integer");
}

std::int16_t NumberFormat::ParseInt16(std::string_view text) const {
    return ParseIntegerIn<std::int16_t>(text, std::numeric_limits<std::int16_t>::min(),
                                        std::numeric_limits<std::int16_t>::max(), "is outside -32768..32767");
}

std::uint8_t NumberFormat::ParseByte(std::string_view text) const {
    return ParseIntegerIn<std::uint8_t>(text, 0, 255, "is outside 0..255");
}

std::int32_t NumberFormat::ParseCount(std::string_view text) const {
    return ParseIntegerIn<std::int32_t>(text, 0, std::numeric_limits<std::int32_t>::max(), "is no count (0 or more)");
}

float NumberFormat::ParseFloat(std::string_view text) const {
    bool negative = false;
    const std::string_view number = Unsigned(text, negative);
    if (!StartsLikeNumber(number)) Fail(text, "is not a decimal number");
    const char* first = number.data();
    const char* last = first + number.size();
    float value = 0.0f;
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ptr != last || ec == std::errc::invalid_argument) Fail(text, "is not a decimal number");
    if (ec == std::errc::result_out_of_range) {
        // Either too large for a float or too small: a tiny value is still a number (it
        // becomes a denormal or zero), only an overflow is refused.
        double wide = 0.0;
        auto [wptr, wec] = std::from_chars(first, last, wide, std::chars_format::general);
        if (wec != std::errc() || std::fabs(wide) > std::numeric_limits<float>::max())
            Fail(text, "is out of the range of a float");
        value = static_cast<float>(wide);
    }
    return negative ? -value : value;
}

void NumberFormat::AppendFormat(std::string& out, float value) const {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return;
    }
    if (value == 0.0f) value = 0.0f;  // a negative zero is written "0"
    char buffer[32];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    for (char* p = buffer; p != ptr; ++p)
        if (*p == 'e') *p = 'E';
    out.append(buffer, ptr);
}

void NumberFormat::AppendFormat(std::string& out, std::int32_t value) const {
    char buffer[16];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, ptr);
}

std::string NumberFormat::Format(float value) const {
    std::string out;
    AppendFormat(out, value);
    return out;
}

std::string NumberFormat::Format(std::int32_t value) const {
    std::string out;
    AppendFormat(out, value);
    return out;
}

}  // namespace velvane
