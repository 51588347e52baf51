// The frame-rate cap of real-time windows: frames one refresh period apart at the display's
// rate, a late frame not shifting the ones after it, a stall not followed by a rush.
#include <gtest/gtest.h>

#include <vector>

#include "platform/FramePacer.h"

using namespace velvane;

namespace {

/// When each frame starts, for frames that take `work` seconds each, the first at `now` (which
/// ends where the last one's wait ends).
std::vector<double> FrameStarts(FramePacer& pacer, const std::vector<double>& work, double& now) {
    std::vector<double> starts;
    for (double w : work) {
        starts.push_back(now);
        now += w;
        now += pacer.WaitBeforeNext(now);
    }
    return starts;
}

TEST(FramePacer, QuickFramesComeOnePeriodApartAtTheDisplaysRate) {
    const struct {
        int hz;
        double period;
    } cases[] = {{60, 1.0 / 60}, {90, 1.0 / 90}, {120, 1.0 / 120}, {144, 1.0 / 144}, {0, 1.0 / 60}, {-5, 1.0 / 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hz);
        FramePacer pacer(c.hz);
        EXPECT_DOUBLE_EQ(pacer.periodSeconds(), c.period);
        double now = 0;
        const std::vector<double> starts = FrameStarts(pacer, std::vector<double>(8, 0.002), now);
        // The first frame has nothing to be paced against; from the second on, one period apart.
        for (size_t k = 2; k < starts.size(); ++k) EXPECT_NEAR(starts[k] - starts[k - 1], c.period, 1e-9) << k;
    }
}

TEST(FramePacer, ALateFrameKeepsTheCadenceAndAStallStartsAfresh) {
    const double p = 1.0 / 60;
    FramePacer late(60);
    double now = 0;
    // Frame 2 overruns by half a period; frame 3 starts at once and frame 4 is back on the grid.
    const std::vector<double> starts = FrameStarts(late, {0.001, 0.001, 1.5 * p, 0.001, 0.001}, now);
    EXPECT_NEAR(starts[3], starts[2] + 1.5 * p, 1e-9);
    EXPECT_NEAR(starts[4], starts[1] + 3 * p, 1e-9);

    FramePacer stalled(60);
    // A frame of a whole second: no run of unpaced frames after it to make up for the time lost.
    now = 0;
    const std::vector<double> after = FrameStarts(stalled, {0.001, 0.001, 1.0, 0.001, 0.001, 0.001}, now);
    EXPECT_NEAR(after[4] - after[3], p, 1e-9);
    EXPECT_NEAR(after[5] - after[4], p, 1e-9);
}

TEST(FramePacer, AChangedRateTakesEffectFromTheNextFrame) {
    FramePacer pacer(60);
    double now = 0;
    FrameStarts(pacer, std::vector<double>(3, 0.001), now);
    pacer.SetRefreshRate(120);
    const std::vector<double> starts = FrameStarts(pacer, std::vector<double>(5, 0.001), now);
    EXPECT_NEAR(starts[4] - starts[3], 1.0 / 120, 1e-9);
}

}  // namespace
