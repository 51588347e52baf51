#pragma once
// The number format of every text this program reads and writes: decimal digits, "-" as minus
// sign and "." as decimal separator, whatever the process locale. Parsing and formatting go
// through std::from_chars / std::to_chars, which never consult the locale.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velvane {

/// A text that is not a number of the asked kind (or is out of its range).
/// The message quotes the text.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class NumberFormat {
public:
    static constexpr char decimalSeparator = '.';

    /// Decimal integer: digits after an optional "-" or "+", with blanks (space, tab, line
    /// breaks) around it, as other tools write them; nothing else.
    std::int32_t ParseInt(std::string_view text) const;
    /// As ParseInt, within -32768..32767.
    std::int16_t ParseInt16(std::string_view text) const;
    /// As ParseInt, within 0..255.
    std::uint8_t ParseByte(std::string_view text) const;
    /// As ParseInt, 0 or more (a number of things).
    std::int32_t ParseCount(std::string_view text) const;
    /// Decimal number with "." and an optional exponent ("1.5", "-3", "1E-05", ".5"), with a
    /// sign and blanks around it allowed as for ParseInt.
    /// Infinity, NaN and values beyond the float range are refused.
    float ParseFloat(std::string_view text) const;

    /// General format with at most seven significant digits: fixed notation unless the
    /// exponent is below -5 or at least 7 ("0.5", "35", "1E-06", "1E+07"); no trailing zeros.
    std::string Format(float value) const;
    std::string Format(std::int32_t value) const;
    /// The same, appended to `out` (no temporary string).
    void AppendFormat(std::string& out, float value) const;
    void AppendFormat(std::string& out, std::int32_t value) const;
};

}  // namespace velvane
