#pragma once
// A colour gradient: colour keys at times 0..1, evaluated by linear blending between the two
// keys around a time (clamped to the first and last key). No keys: white.
#include <vector>

#include "platform/Color.h"

namespace velvane {

class Gradient {
public:
    struct Key {
        float time;
        Color color;
    };
    Gradient() = default;
    explicit Gradient(std::vector<Key> keys);
    Color Evaluate(float t) const;

private:
    std::vector<Key> keys;  // by time
};

}  // namespace velvane
