#pragma once
// A tunable easing function on 0..1: `a` sets the steepness (through e^a), `b` the point where
// the ease turns, `c` blends between the plain ease and its sharper (c > 0) or softer (c < 0)
// variant.
namespace velvane {

class ToCurve {
public:
    /// The eased value of x (clamped to 0..1); a result that is not a number becomes 0.
    static float TorCurve(float x, float a, float b, float c);
};

}  // namespace velvane
