#pragma once
// Breaks the symmetry of repeated decoration: at creation the object is mirrored (its local x
// scale negated) at random (`Random`), or by the side of the track it stands on (`Align`: right
// of the middle always, in the middle as `MidType` says, left never).
#include "platform/Component.h"

namespace velvane {

class AsymetricShuffle : public Component {
public:
    enum class shuffleType { Random = 0, Align = 1 };
    enum class middleType { Left = 0, Right = 1, Random = 2, Grid = 3 };

    shuffleType PosType = shuffleType::Random;
    middleType MidType = middleType::Left;

protected:
    // Placed (and perhaps moved) by world generation after it is added: decided before the first frame.
    void Start() override;

private:
    void Mirror();
};

}  // namespace velvane
