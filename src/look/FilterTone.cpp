#include "look/FilterTone.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velvane {

float SoftCap(float value, float cap) {
    const float size = std::abs(value);
    const float knee = 0.5f * cap;
    if (!(size > knee)) return value;  // also an infinite cap
    // Past the knee the value closes in on the cap exponentially, leaving the knee at slope 1,
    // so a transition through the knee shows no kink.
    const float room = cap - knee;
    return std::copysign(knee + room * -std::expm1(-(size - knee) / room), value);
}

namespace {

using Values = FilterTone::Values;

/// The split keeps its direction; only its length is capped.
Values ToneAberration(Values v, float cap) {
    const float length = std::hypot(v[0], v[1]);
    if (length <= 0) return v;
    const float scale = SoftCap(length, cap) / length;
    v[0] *= scale;
    v[1] *= scale;
    return v;
}

/// The glitch is strongest at block size 0 and shows nothing from kGlitchOff on: its strength
/// (3.1 - size) / 3.1 is what is capped. The shader's jumps and splits scale with it.
float ToneGlitch(float blockSize, float cap) {
    constexpr float off = FilterTone::kGlitchOff;
    if (blockSize >= off) return blockSize;
    const float strength = (off - blockSize) / off;
    const float shown = SoftCap(strength, cap);
    return shown == strength ? blockSize : off - off * shown;
}

/// Below half the negative eases towards its cap; from half on it mirrors that, so it steps
/// over the grey middle in one frame of a fade and a full negative is drawn full.
float ToneNegative(float share, float cap) {
    if (!(share > 0) || share >= 1 || std::isinf(cap)) return share;
    return share < 0.5f ? SoftCap(share, cap) : 1 - SoftCap(1 - share, cap);
}

}  // namespace

Values FilterTone::Shown(FilterKind kind, const Values& level) const {
    Values v = level;
    switch (kind) {
        case FilterKind::GrayScale: v[3] = SoftCap(v[3], grayCap); break;  // the tint's colour as given
        case FilterKind::ChromaticAberration: v = ToneAberration(v, aberrationCap); break;
        case FilterKind::Negative: v[0] = ToneNegative(v[0], negativeCap); break;
        case FilterKind::Glitch: v[0] = ToneGlitch(v[0], glitchCap); break;
        case FilterKind::ScanLines: v[0] = SoftCap(v[0], scanLineCap); break;
        case FilterKind::HueShift: break;
    }
    return v;
}

FilterTone FilterTone::Full() {
    constexpr float none = std::numeric_limits<float>::infinity();
    return {none, none, none, none, none};
}

}  // namespace velvane
