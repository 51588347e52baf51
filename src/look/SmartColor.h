#pragma once
// SmartColor: one RGBA colour held by reference, with RGB-only saturation, lightening,
// darkening, burning, blending, scaling and text forms, plus the shared named colours.
//
// Conventions:
// - "avg" is (r + g + b) / 3, "luminosity" is r + g + b; there is no HSV/HSL here.
// - No operation clamps a channel: results below 0 or above 1 are kept as they are.
// - Members named Get...() / Get...AsColor() return a plain Color; Get...Copy(), GetHalf(),
//   GetMult() and GetAlphaMult() return a new SmartColor; Saturate(), Desaturate(), Darken(),
//   Lighten(), MakeOpaque(), MakeInvisible() and SetAlphaTo() change this object.
// - Copies are explicit: copying and assignment are deleted, GetCopy() makes a new object.
#include <string>

#include "platform/Color.h"

namespace velvane {

class SmartColor {
public:
    Color color;

    // Integer channels are 0..255 and divided by 255; float channels are taken as they are.
    explicit SmartColor(int value);
    SmartColor(int value, int alpha);
    SmartColor(int red, int green, int blue);
    SmartColor(int red, int green, int blue, int alpha);
    explicit SmartColor(float value);
    SmartColor(float value, float alpha);
    SmartColor(float red, float green, float blue);
    SmartColor(float red, float green, float blue, float alpha);
    SmartColor(int value, float alpha);
    SmartColor(int red, int green, int blue, float alpha);
    SmartColor(float value, int alpha);
    SmartColor(float red, float green, float blue, int alpha);
    explicit SmartColor(const Color& color);
    /// Blend(colour1, colour2, weight); weight 0.5 gives the halfway colour.
    SmartColor(const Color& color1, const Color& color2, float weight = 0.5f);
    SmartColor(const SmartColor& color1, const SmartColor& color2, float weight = 0.5f);
    SmartColor(const Color& color1, const SmartColor& color2, float weight = 0.5f);
    SmartColor(const SmartColor& color1, const Color& color2, float weight = 0.5f);

    SmartColor(const SmartColor&) = delete;
    SmartColor& operator=(const SmartColor&) = delete;

    // Named colours, each built once on first use from 0..255 integers. They are shared by
    // every caller and therefore handed out read-only: take GetCopy() to change one.
    static const SmartColor& Black();
    static const SmartColor& Gray();  // 128/255 per channel, not 0.5
    static const SmartColor& White();
    static const SmartColor& Red();
    static const SmartColor& Green();
    static const SmartColor& Blue();
    static const SmartColor& Cyan();
    static const SmartColor& Yellow();
    static const SmartColor& Magenta();
    static const SmartColor& Null();  // (0, 0, 0, 0), the only named colour with alpha 0

    // Channels.
    float red() const { return color.r; }
    float r() const { return color.r; }
    float green() const { return color.g; }
    float g() const { return color.g; }
    float blue() const { return color.b; }
    float b() const { return color.b; }
    float alpha() const { return color.a; }
    float a() const { return color.a; }
    /// The whole colour, alpha included.
    Color rgb() const { return color; }
    /// True when alpha < 1.
    bool HasAlpha() const { return color.a < 1.0f; }
    /// True when alpha is not below 1.
    bool HasNotAlpha() const { return !HasAlpha(); }

    Color Get() const { return color; }
    SmartColor GetCopy() const;

    // In place: each sets `color` and returns the new value.
    Color Desaturate(float ammount = 1.0f);
    Color Saturate(float ammount);
    Color Darken(float ammount);
    Color Lighten(float ammount);
    void MakeOpaque();
    void MakeInvisible();
    /// alpha = alphaValue / 255.
    void SetAlphaTo(int alphaValue);
    /// alpha = alphaWeight.
    void SetAlphaTo(float alphaWeight);

    // Derived colours; `clamp` is accepted for callers but channels are never clamped.
    Color GetSaturated(float ammount = 1.0f, bool clamp = false) const;
    Color GetSaturated(bool clamp) const;
    SmartColor GetSaturatedCopy(float ammount = 1.0f, bool clamp = false) const;
    SmartColor GetSaturatedCopy(bool clamp) const;
    Color GetDesaturated(float ammount = 1.0f) const;
    SmartColor GetDesaturatedCopy(float ammount = 1.0f) const;
    Color GetLightened(float ammount) const;
    SmartColor GetLightenedCopy(float ammount) const;
    Color GetDarkened(float ammount) const;
    SmartColor GetDarkenedCopy(float ammount) const;
    /// Saturated by ammount, then darkened by ammount.
    Color GetBurnt(float ammount) const;
    SmartColor GetBurntCopy(float ammount) const;
    float GetLuminosity() const;
    Color GetBlended(const Color& other, float blendPercent) const;
    Color GetBlended(const SmartColor& other, float blendPercent) const;
    SmartColor GetBlendedCopy(const Color& other, float blendPercent) const;
    SmartColor GetBlendedCopy(const SmartColor& other, float blendPercent) const;
    /// (r/2, g/2, b/2, a), alpha halved too when halveAlpha is set.
    SmartColor GetHalf(bool halveAlpha = false) const;
    Color GetHalfAsColor(bool halveAlpha = false) const;
    /// (r·m, g·m, b·m, a), alpha multiplied too when multiplyAlpha is set.
    SmartColor GetMult(float multiplier, bool multiplyAlpha = false) const;
    Color GetMultAsColor(float multiplier, bool multiplyAlpha = false) const;
    /// (r, g, b, a·m).
    SmartColor GetAlphaMult(float alphaMultiplier) const;
    Color GetAlphaMultAsColor(float alphaMultiplier) const;
    /// "R, G, B" or, when alpha < 1, "R, G, B, A", each channel ·255 with one decimal digit and
    /// the decimal point of the current C locale.
    std::string ToString() const;

    // The colour formulas the members above apply to `color`.
    static float GetAverage(const Color& color);
    /// Each channel moves towards avg: avg·ammount + (1 − ammount)·ch; alpha becomes 1.
    static Color GetDesaturated(const Color& color, float ammount = 1.0f);
    /// Each channel moves away from avg: ch + (ch − avg)·ammount; alpha becomes 1.
    static Color GetSaturated(const Color& color, float ammount = 1.0f, bool clamp = false);
    static Color GetSaturated(const Color& color, bool clamp);
    /// Blend towards opaque white (ammount capped at 1); a negative ammount darkens; 0 keeps the colour.
    static Color GetLightened(const Color& color, float ammount);
    /// Channels ·(1 − ammount) with alpha 1; a negative ammount lightens; 0 keeps the colour.
    static Color GetDarkened(const Color& color, float ammount);
    static float GetLuminosity(const Color& color);
    static float GetLuminosity(const SmartColor& color);
    /// The one with the greater luminosity; a tie goes to the first.
    static Color GetLightest(const Color& first, const Color& second);
    /// Returns one of the two objects themselves, not a copy.
    static SmartColor& GetLightest(SmartColor& first, SmartColor& second);
    static const SmartColor& GetLightest(const SmartColor& first, const SmartColor& second);
    // The result would refer to a temporary that is already gone.
    static const SmartColor& GetLightest(const SmartColor&&, const SmartColor&) = delete;
    static const SmartColor& GetLightest(const SmartColor&, const SmartColor&&) = delete;
    static const SmartColor& GetLightest(const SmartColor&&, const SmartColor&&) = delete;
    /// first + (second − first)·blendPercent on all four channels, blendPercent clamped to 0..1.
    static Color GetBlended(const Color& first, const Color& second, float blendPercent);
    static SmartColor GetBlended(const SmartColor& first, const SmartColor& second, float blendPercent);

private:
    void ConfigureColorFloat(float red, float green, float blue, float alpha, float divider = 1.0f);
};

}  // namespace velvane
