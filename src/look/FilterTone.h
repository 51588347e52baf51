#pragma once
// How strongly the screen filters are drawn. A level gives each filter's strength as its maker
// set it, and the editor shows and stores exactly that; drawn at full strength several filters
// hide the track and its hazards (a wide colour split, black scan lines, a negative that passes
// through a flat grey on its way to white, jumping blocks). What is drawn is therefore the
// level's value eased towards a cap per filter: the same while the filter is weak, never past
// the cap however strong. A filter that shows nothing in the level shows nothing here, and a
// stronger value in the level never draws weaker.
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
    float negativeCap = 0.3f;      // share of the inverted picture: below half, colours keep their family
    float glitchCap = 0.45f;       // share of the glitch's full strength (block size 0)
    float scanLineCap = 0.45f;     // darkness of a scan line
    float hueCap = 0.15f;          // turns of the hue, either way round

    /// What a material is given for the level's `level` values of a filter of `kind` (laid out
    /// as in FilterChange: gray scale r, g, b, strength; aberration x, y; others one value).
    Values Shown(FilterKind kind, const Values& level) const;

    /// Draws the level's values as they are.
    static FilterTone Full();
};

}  // namespace velvane
