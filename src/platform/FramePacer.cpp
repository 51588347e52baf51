#include "platform/FramePacer.h"

namespace velvane {

void FramePacer::SetRefreshRate(int refreshHz) { period = 1.0 / (refreshHz > 0 ? refreshHz : 60); }

double FramePacer::WaitBeforeNext(double nowSeconds) {
    // More than a frame behind: the stall is over, frames are paced from now on.
    if (!started || nowSeconds > due + period) {
        started = true;
        due = nowSeconds + period;
        return 0;
    }
    const double wait = due > nowSeconds ? due - nowSeconds : 0;
    due += period;
    return wait;
}

}  // namespace velvane
