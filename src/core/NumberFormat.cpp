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

// Level texts hold tens of thousands of short integers: up to nine digits cannot overflow, so
// they are read directly; longer texts go through from_chars with its range check.
bool ParseShortInteger(std::string_view text, std::int64_t& value) {
    std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    std::size_t digits = text.size() - i;
    if (digits == 0 || digits > 9) return false;
    std::int64_t v = 0;
    for (; i < text.size(); ++i) {
        unsigned d = static_cast<unsigned>(text[i]) - '0';
        if (d > 9) return false;
        v = v * 10 + d;
    }
    value = text[0] == '-' ? -v : v;
    return true;
}

template <typename T>
T ParseIntegerIn(std::string_view text, T lo, T hi, std::string_view what) {
    std::int64_t value = 0;
    if (ParseShortInteger(text, value)) {
        if (value < lo || value > hi) Fail(text, what);
        return static_cast<T>(value);
    }
    const char* first = text.data();
    const char* last = first + text.size();
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (text.empty() || ptr != last || ec == std::errc::invalid_argument) Fail(text, "is not a decimal integer");
    if (ec == std::errc::result_out_of_range || value < lo || value > hi) Fail(text, what);
    return static_cast<T>(value);
}

bool StartsLikeNumber(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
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
    if (!StartsLikeNumber(text)) Fail(text, "is not a decimal number");
    const char* first = text.data();
    const char* last = first + text.size();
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
    return value;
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
