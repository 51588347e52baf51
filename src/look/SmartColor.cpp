/*
 * Builds colours from integer or float channels and derives new ones from them. The constructors
 * end in ConfigureColorFloat, which scales the channels into `color`. The arithmetic for
 * saturation, lightening, darkening and blending sits in static functions on plain Color values;
 * the member versions pass `color` to them and either return the result, wrap it in a new object
 * or store it back. Changing a static formula therefore changes its in-place, plain and copy forms
 * together.
 */
#include "look/SmartColor.h"

#include <cstdio>

namespace velvane {

namespace {

constexpr float kByte = 255.0f;
constexpr Color kOpaqueWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Used where integer and float channels meet in one call, so that only the integer ones are
// divided. There is no range check: 510 gives 2.
float FromByte(int channel) { return static_cast<float>(channel) / kByte; }

// One channel ·255 with one decimal digit; printf follows the current locale's decimal point
// and, unlike a stream, adds no digit grouping.
std::string ChannelText(float channel) {
    // The largest finite float has 39 digits before the point; with sign, point, one decimal and
    // terminator that is 43 characters, so the buffer holds it.
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(channel * kByte));
    return text;
}

}  // namespace

// ---- constructors ----

SmartColor::SmartColor(int value) { ConfigureColorFloat(value, value, value, kByte, kByte); }
// The one divider applies to alpha as well, so alpha is 0..255 here. The overloads without alpha
// pass kByte for it, which divides to exactly 1.
SmartColor::SmartColor(int value, int alpha) { ConfigureColorFloat(value, value, value, alpha, kByte); }
SmartColor::SmartColor(int red, int green, int blue) { ConfigureColorFloat(red, green, blue, kByte, kByte); }
SmartColor::SmartColor(int red, int green, int blue, int alpha) { ConfigureColorFloat(red, green, blue, alpha, kByte); }
// The argument's type selects the scale: SmartColor(1.0f) is white, while SmartColor(1) takes the
// integer overload and gives 1/255 per channel.
SmartColor::SmartColor(float value) { ConfigureColorFloat(value, value, value, 1.0f); }
SmartColor::SmartColor(float value, float alpha) { ConfigureColorFloat(value, value, value, alpha); }
SmartColor::SmartColor(float red, float green, float blue) { ConfigureColorFloat(red, green, blue, 1.0f); }
SmartColor::SmartColor(float red, float green, float blue, float alpha) { ConfigureColorFloat(red, green, blue, alpha); }

// The channels are scaled beforehand and the divider stays 1, because dividing the float alpha by
// 255 as well would turn 0.5 into almost nothing.
SmartColor::SmartColor(int value, float alpha) {
    float v = FromByte(value);
    ConfigureColorFloat(v, v, v, alpha);
}

SmartColor::SmartColor(int red, int green, int blue, float alpha) {
    ConfigureColorFloat(FromByte(red), FromByte(green), FromByte(blue), alpha);
}

// The reverse mix: the channels are already weights, and only alpha is scaled.
SmartColor::SmartColor(float value, int alpha) { ConfigureColorFloat(value, value, value, FromByte(alpha)); }

SmartColor::SmartColor(float red, float green, float blue, int alpha) {
    ConfigureColorFloat(red, green, blue, FromByte(alpha));
}

SmartColor::SmartColor(const Color& color) { ConfigureColorFloat(color.r, color.g, color.b, color.a); }

// The blend is computed before this object's `color` is set, which works because this GetBlended
// overload is static. The three mixed overloads below unwrap their SmartColor arguments and end up
// here.
SmartColor::SmartColor(const Color& color1, const Color& color2, float weight)
    : SmartColor(GetBlended(color1, color2, weight)) {}
SmartColor::SmartColor(const SmartColor& color1, const SmartColor& color2, float weight)
    : SmartColor(color1.color, color2.color, weight) {}
SmartColor::SmartColor(const Color& color1, const SmartColor& color2, float weight)
    : SmartColor(color1, color2.color, weight) {}
SmartColor::SmartColor(const SmartColor& color1, const Color& color2, float weight)
    : SmartColor(color1.color, color2, weight) {}

// The integer constructors rely on the conversion to float parameters: 128 arrives as 128.0 and
// becomes about 0.502, where an integer division would give 0.
void SmartColor::ConfigureColorFloat(float red, float green, float blue, float alpha, float divider) {
    color = {red / divider, green / divider, blue / divider, alpha / divider};
}

// ---- named colours ----

const SmartColor& SmartColor::Black() { static const SmartColor c(0, 0, 0); return c; }
// A function-local static is initialised on the first call, once even when threads race for it, so
// these colours can also be used while other globals are being initialised.
const SmartColor& SmartColor::Gray() { static const SmartColor c(128, 128, 128); return c; }
const SmartColor& SmartColor::White() { static const SmartColor c(255, 255, 255); return c; }
const SmartColor& SmartColor::Red() { static const SmartColor c(255, 0, 0); return c; }
const SmartColor& SmartColor::Green() { static const SmartColor c(0, 255, 0); return c; }
const SmartColor& SmartColor::Blue() { static const SmartColor c(0, 0, 255); return c; }
const SmartColor& SmartColor::Cyan() { static const SmartColor c(0, 255, 255); return c; }
const SmartColor& SmartColor::Yellow() { static const SmartColor c(255, 255, 0); return c; }
const SmartColor& SmartColor::Magenta() { static const SmartColor c(255, 0, 255); return c; }
// Needs the four-integer constructor, since the three-integer one would make it opaque black.
const SmartColor& SmartColor::Null() { static const SmartColor c(0, 0, 0, 0); return c; }

// ---- in place ----

SmartColor SmartColor::GetCopy() const { return SmartColor(color); }

// Desaturate and Saturate leave the colour opaque even for an amount of 0, because their formulas
// write alpha 1 on every path.
Color SmartColor::Desaturate(float ammount) { return color = GetDesaturated(color, ammount); }
Color SmartColor::Saturate(float ammount) { return color = GetSaturated(color, ammount); }
// An amount of 0 keeps alpha; a positive one sets it to 1.
Color SmartColor::Darken(float ammount) { return color = GetDarkened(color, ammount); }
// A positive amount also moves alpha towards 1: alpha 0.5 lightened by 0.5 becomes 0.75.
Color SmartColor::Lighten(float ammount) { return color = GetLightened(color, ammount); }
void SmartColor::MakeOpaque() { color.a = 1.0f; }
void SmartColor::MakeInvisible() { color.a = 0.0f; }
// SetAlphaTo(1) selects this overload and gives 1/255, nearly transparent; SetAlphaTo(1.0f) makes
// the colour opaque.
void SmartColor::SetAlphaTo(int alphaValue) { color.a = FromByte(alphaValue); }
void SmartColor::SetAlphaTo(float alphaWeight) { color.a = alphaWeight; }

// ---- derived colours ----

Color SmartColor::GetSaturated(float ammount, bool clamp) const { return GetSaturated(color, ammount, clamp); }
// A lone bool is the flag, not an amount; the amount is then 1.
Color SmartColor::GetSaturated(bool clamp) const { return GetSaturated(color, clamp); }
// The copy forms can return by value although copying is deleted, because the returned temporary
// is constructed directly in the caller's object. Returning a named local instead would not
// compile.
SmartColor SmartColor::GetSaturatedCopy(float ammount, bool clamp) const {
    return SmartColor(GetSaturated(ammount, clamp));
}
SmartColor SmartColor::GetSaturatedCopy(bool clamp) const { return SmartColor(GetSaturated(clamp)); }
Color SmartColor::GetDesaturated(float ammount) const { return GetDesaturated(color, ammount); }
SmartColor SmartColor::GetDesaturatedCopy(float ammount) const { return SmartColor(GetDesaturated(ammount)); }
Color SmartColor::GetLightened(float ammount) const { return GetLightened(color, ammount); }
SmartColor SmartColor::GetLightenedCopy(float ammount) const { return SmartColor(GetLightened(ammount)); }
Color SmartColor::GetDarkened(float ammount) const { return GetDarkened(color, ammount); }
SmartColor SmartColor::GetDarkenedCopy(float ammount) const { return SmartColor(GetDarkened(ammount)); }
// For (0.6, 0.3, 0.3) and 0.5 the average is 0.4, saturating gives (0.7, 0.25, 0.25) and darkening
// halves that to (0.35, 0.125, 0.125). Alpha ends at 1.
Color SmartColor::GetBurnt(float ammount) const { return GetDarkened(GetSaturated(color, ammount), ammount); }
SmartColor SmartColor::GetBurntCopy(float ammount) const { return SmartColor(GetBurnt(ammount)); }
float SmartColor::GetLuminosity() const { return GetLuminosity(color); }

Color SmartColor::GetBlended(const Color& other, float blendPercent) const {
    return GetBlended(color, other, blendPercent);
}
Color SmartColor::GetBlended(const SmartColor& other, float blendPercent) const {
    return GetBlended(other.color, blendPercent);
}
SmartColor SmartColor::GetBlendedCopy(const Color& other, float blendPercent) const {
    return SmartColor(GetBlended(other, blendPercent));
}
SmartColor SmartColor::GetBlendedCopy(const SmartColor& other, float blendPercent) const {
    return SmartColor(GetBlended(other, blendPercent));
}

SmartColor SmartColor::GetHalf(bool halveAlpha) const { return SmartColor(GetHalfAsColor(halveAlpha)); }
Color SmartColor::GetHalfAsColor(bool halveAlpha) const { return GetMultAsColor(0.5f, halveAlpha); }

SmartColor SmartColor::GetMult(float multiplier, bool multiplyAlpha) const {
    return SmartColor(GetMultAsColor(multiplier, multiplyAlpha));
}
// The half and multiply forms share this one rule for alpha. Results are not limited: 0.75 times 2
// stays 1.5.
Color SmartColor::GetMultAsColor(float multiplier, bool multiplyAlpha) const {
    return {color.r * multiplier, color.g * multiplier, color.b * multiplier,
            multiplyAlpha ? color.a * multiplier : color.a};
}

SmartColor SmartColor::GetAlphaMult(float alphaMultiplier) const {
    return SmartColor(GetAlphaMultAsColor(alphaMultiplier));
}
Color SmartColor::GetAlphaMultAsColor(float alphaMultiplier) const {
    return {color.r, color.g, color.b, color.a * alphaMultiplier};
}

// (1, 0.5, 0) gives "255.0, 127.5, 0.0" with a point as decimal sign; alpha 0.5 would append ",
// 127.5".
std::string SmartColor::ToString() const {
    std::string text = ChannelText(color.r) + ", " + ChannelText(color.g) + ", " + ChannelText(color.b);
    if (HasAlpha()) text += ", " + ChannelText(color.a);
    return text;
}

// ---- formulas ----

float SmartColor::GetAverage(const Color& color) { return (color.r + color.g + color.b) / 3.0f; }

Color SmartColor::GetDesaturated(const Color& color, float ammount) {
    // Unlike GetLightened and GetDarkened, an amount of 0 still discards the original alpha.
    if (ammount == 0.0f) return {color.r, color.g, color.b, 1.0f};
    float avg = GetAverage(color);
    if (ammount == 1.0f) return {avg, avg, avg, 1.0f};
    // (0.9, 0.3, 0.3) has average 0.5, so an amount of 0.5 gives (0.7, 0.4, 0.4). The average
    // itself is unchanged.
    auto toward = [&](float ch) { return avg * ammount + (1.0f - ammount) * ch; };
    return {toward(color.r), toward(color.g), toward(color.b), 1.0f};
}

Color SmartColor::GetSaturated(const Color& color, float ammount, bool clamp) {
    if (ammount == 0.0f) return {color.r, color.g, color.b, 1.0f};
    float avg = GetAverage(color);
    // (0.9, 0.3, 0.3) with amount 1 becomes (1.3, 0.1, 0.1). A grey has no distance from its
    // average and stays as it is.
    auto away = [&](float ch) { return ch + (ch - avg) * ammount; };
    return {away(color.r), away(color.g), away(color.b), 1.0f};
}

Color SmartColor::GetSaturated(const Color& color, bool clamp) { return GetSaturated(color, 1.0f, clamp); }

Color SmartColor::GetLightened(const Color& color, float ammount) {
    if (ammount == 0.0f) return color;
    // The two functions hand negative amounts to each other with the sign flipped, so there is at
    // most one hand-over and no endless recursion.
    if (ammount < 0.0f) return GetDarkened(color, -ammount);
    return GetBlended(color, kOpaqueWhite, ammount);
}

Color SmartColor::GetDarkened(const Color& color, float ammount) {
    if (ammount == 0.0f) return color;
    if (ammount < 0.0f) return GetLightened(color, -ammount);
    // Nothing caps the amount here: 0.25 turns 0.8 into 0.6, but 1.5 makes keep -0.5 and the
    // channels negative.
    float keep = 1.0f - ammount;
    return {color.r * keep, color.g * keep, color.b * keep, 1.0f};
}

// An unweighted sum that ignores alpha, so pure green and pure blue tie at 1 and white reaches 3.
float SmartColor::GetLuminosity(const Color& color) { return color.r + color.g + color.b; }
float SmartColor::GetLuminosity(const SmartColor& color) { return GetLuminosity(color.color); }

Color SmartColor::GetLightest(const Color& first, const Color& second) {
    return GetLuminosity(first) >= GetLuminosity(second) ? first : second;
}

// Writing through the result changes the chosen argument.
SmartColor& SmartColor::GetLightest(SmartColor& first, SmartColor& second) {
    return GetLuminosity(first) >= GetLuminosity(second) ? first : second;
}

const SmartColor& SmartColor::GetLightest(const SmartColor& first, const SmartColor& second) {
    return GetLuminosity(first) >= GetLuminosity(second) ? first : second;
}

// The blending constructors, the member blends and GetLightened all reach this call.
Color SmartColor::GetBlended(const Color& first, const Color& second, float blendPercent) {
    return Color::Lerp(first, second, blendPercent);
}

// Goes through the blending constructor, which unwraps both colours and calls the Color overload
// above.
SmartColor SmartColor::GetBlended(const SmartColor& first, const SmartColor& second, float blendPercent) {
    return SmartColor(first, second, blendPercent);
}

}  // namespace velvane
