#pragma once
// How strongly the screen filters are drawn. A level gives each filter's strength as its maker
// set it, and the editor shows and stores exactly that; drawn at full strength several filters
// hide the track and its hazards (a wide colour split, black scan lines, a negative that passes
// through a flat grey on its way to white, jumping blocks). What is drawn is therefore the
// level's value eased towards a cap per filter: the same while the filter is weak, never past
// the cap however strong (the negative instead steps over its grey middle). A filter that
// shows nothing in the level shows nothing here, and a stronger value in the level never
// draws weaker.
#include <array>

#include "level/FilterCapsule.h"

namespace velvane {

/// `value` unchanged up to half of `cap`, then bending smoothly towards `cap` without reaching
/// it (the sign kept, for values below 0). An infinite cap leaves every value as it is.
float SoftCap(float value, float cap);

struct FilterTone {
    using Values = std::array<float, 4>;

    /// The glitch's block size from which it shows nothing.
    static constexpr float kGlitchOff = 3.1f;

    float aberrationCap = 0.004f;  // length of the colour split, in shares of the screen
    float grayCap = 0.7f;          // share of the gray picture: the hazards keep some colour
    // The negative is kept out of the middle band (cap, 1 - cap) of its share, where the
    // inverted and the plain picture blend to one flat grey; a full negative stays full.
    float negativeCap = 0.3f;
    float glitchCap = 0.45f;       // share of the glitch's full strength (block size 0)
    float scanLineCap = 0.45f;     // darkness of a scan line
    // The hue shift is drawn as given: it keeps each colour's brightness, so the track reads,
    // and a cap on it would make a sweep round the colour circle jump at half a turn.

    /// What a material is given for the level's `level` values of a filter of `kind` (laid out
    /// as in FilterChange: gray scale r, g, b, strength; aberration x, y; others one value).
    Values Shown(FilterKind kind, const Values& level) const;

    /// Draws the level's values as they are.
    static FilterTone Full();
};

}  // namespace velvane
