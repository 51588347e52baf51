#pragma once
// RGBA colours in 0..1 floats (Color) and 8-bit channels (Color32), with the HSV and hex forms
// used by themes, fog hues and `<color=#RRGGBB>` label markup.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

namespace velvane {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    /// Channel-wise arithmetic on all four channels, alpha included.
    friend constexpr Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend constexpr Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr Color operator*(const Color& x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend constexpr Color operator*(float s, const Color& x) { return x * s; }
    friend constexpr bool operator==(const Color&, const Color&) = default;

    /// As a glm vector, for material properties.
    constexpr glm::vec4 ToVec4() const { return {r, g, b, a}; }

    /// Blend from a to b with t clamped to [0, 1].
    static Color Lerp(const Color& a, const Color& b, float t);
    /// Blend from a to b without clamping t.
    static Color LerpUnclamped(const Color& a, const Color& b, float t);
    /// Standard HSV to RGB, all inputs 0..1, alpha 1; the hue wraps (1.25 is 0.25, -0.25 is 0.75).
    static Color HSVToRGB(float h, float s, float v);
    /// The inverse of HSVToRGB: h in [0, 1), s and v in 0..1; grey gives h = 0, black s = 0.
    static void RGBToHSV(const Color& c, float& h, float& s, float& v);

    static const Color white, black, red, green, blue, clear, gray, yellow, cyan, magenta;
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};

/// 8-bit RGBA, the precision of hex colour codes.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    /// Clamps each channel to 0..1 and rounds to the nearest of 0..255 (NaN gives 0).
    static Color32 FromColor(const Color& c);
    /// Each channel / 255.
    Color ToColor() const;
    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

/// "RRGGBB" (or "RRGGBBAA" with alpha), upper-case, no '#'.
std::string ToHex(const Color& c, bool withAlpha = false);
/// Reads "#RRGGBB" (alpha 1) or "#RRGGBBAA", either letter case; nothing for any other text.
std::optional<Color> ParseHex(std::string_view text);

}  // namespace velvane
