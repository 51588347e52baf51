/*
 * Converts colours between float RGBA, HSV, 8-bit channels and hex text. Both hex directions go
 * through Color32, so ToHex followed by ParseHex returns each channel clamped and rounded to a
 * multiple of 1/255.
 */
#include "platform/Color.h"

#include <algorithm>
#include <cmath>

#include "platform/MathUtil.h"

namespace velvane {

namespace {

// The negated test also catches NaN, which fails every comparison and must not reach the cast.
// Adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
std::uint8_t ToByte(float x) {
    if (!(x > 0.0f)) return 0;
    if (x >= 1.0f) return 255;
    return static_cast<std::uint8_t>(x * 255.0f + 0.5f);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Two hex digits at text[i]; -1 when either is not a hex digit.
int HexByte(std::string_view text, std::size_t i) {
    int hi = HexDigit(text[i]);
    int lo = HexDigit(text[i + 1]);
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

}  // namespace

Color Color::Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

// Values of t outside 0..1 extrapolate: from 0.2 to 0.6 with t = 1.5 gives 0.8.
Color Color::LerpUnclamped(const Color& a, const Color& b, float t) { return a + (b - a) * t; }

Color Color::HSVToRGB(float h, float s, float v) {
    float h6 = Frac(h) * 6.0f;
    // If h6 comes out as exactly 6, the sector stays 5 and f becomes 1, so q equals p and the
    // result matches hue 0.
    int sector = std::min(static_cast<int>(h6), 5);
    float f = h6 - static_cast<float>(sector);
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    // For h = 0.25, s = v = 1: h6 is 1.5, sector 1, f 0.5, p 0 and q 0.5, giving (0.5, 1, 0).
    switch (sector) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

void Color::RGBToHSV(const Color& c, float& h, float& s, float& v) {
    float max = std::max({c.r, c.g, c.b});
    float min = std::min({c.r, c.g, c.b});
    float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    // Grey has no hue, and returning here avoids dividing by zero below.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sixths;
    if (max == c.r)
        sixths = (c.g - c.b) / delta;
    else if (max == c.g)
        sixths = 2.0f + (c.b - c.r) / delta;
    else
        sixths = 4.0f + (c.r - c.g) / delta;
    // Red with more blue than green gives a negative value, which Frac wraps: (1, 0, 0.5) gives
    // -0.5 / 6, so about 0.917.
    h = Frac(sixths / 6.0f);
}

Color32 Color32::FromColor(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Color Color32::ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

std::string ToHex(const Color& c, bool withAlpha) {
    static constexpr char digits[] = "0123456789ABCDEF";
    Color32 c32 = Color32::FromColor(c);
    const std::uint8_t bytes[] = {c32.r, c32.g, c32.b, c32.a};
    std::string out;
    for (std::size_t i = 0; i < (withAlpha ? 4u : 3u); ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

std::optional<Color> ParseHex(std::string_view text) {
    // The length is checked first, so text[0] exists and HexByte always finds a second digit.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    Color32 c32;
    // With seven characters the loop ends before alpha, which keeps Color32's default of 255.
    std::uint8_t* channels[] = {&c32.r, &c32.g, &c32.b, &c32.a};
    for (std::size_t i = 1, ch = 0; i < text.size(); i += 2, ++ch) {
        int byte = HexByte(text, i);
        if (byte < 0) return std::nullopt;
        *channels[ch] = static_cast<std::uint8_t>(byte);
    }
    return c32.ToColor();
}

}  // namespace velvane
