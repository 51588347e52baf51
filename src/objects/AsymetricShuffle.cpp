/*
 * Decides once, in Start, whether to negate the object's local x scale, by coin or by its rounded
 * x.
 */
#include "objects/AsymetricShuffle.h"

#include "platform/Engine.h"
#include "platform/MathUtil.h"
#include "platform/Random.h"

namespace velvane {

namespace {
bool CoinFlip() { return Random::Global().Range(0, 2) == 1; }
}  // namespace

void AsymetricShuffle::Mirror() { transform().localScale.x = -transform().localScale.x; }

void AsymetricShuffle::Start() {
    if (PosType == shuffleType::Random) {
        if (CoinFlip()) Mirror();
        engine().Destroy(this);
        return;
    }
    // Rounding makes an x of 0.4 count as the middle, where Left and Grid both leave the scale
    // alone.
    const int x = RoundToInt(transform().position().x);
    if (x > 0) Mirror();
    else if (x == 0 && (MidType == middleType::Right || (MidType == middleType::Random && CoinFlip()))) Mirror();
}

}  // namespace velvane
