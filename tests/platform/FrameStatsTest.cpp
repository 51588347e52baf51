// The frame statistics a window run prints with --stats: nearest-rank quantiles and the summary
// object's figures.
#include <gtest/gtest.h>

#include <vector>

#include "platform/FrameStats.h"

using namespace velvane;

namespace {

TEST(FrameStats, QuantilesByNearestRank) {
    std::vector<double> hundred;
    for (int k = 100; k >= 1; --k) hundred.push_back(k);  // unsorted input
    struct Case {
        std::vector<double> values;
        double q, expected;
    } cases[] = {
        {{}, 0.5, 0},
        {{7}, 0.5, 7},
        {{7}, 0.99, 7},
        {{4, 1, 3, 2}, 0.5, 2},  // an even count takes the lower middle, a value that occurred
        {{4, 1, 3, 2}, 0.0, 1},
        {{4, 1, 3, 2}, 1.0, 4},
        {hundred, 0.99, 99},
        {hundred, 0.5, 50},
        {{5, 5, 1}, 0.5, 5},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Quantile(c.values, c.q), c.expected) << c.values.size() << " @" << c.q;
}

TEST(FrameStats, SummaryCountsPerFrameAndTimesBothParts) {
    FrameStats stats;
    // 100 frames: one slow frame and one heavy one among quick ones.
    for (int k = 0; k < 100; ++k) stats.Add({10, 1000, 1.0, 4.0});
    stats.Add({10, 1000, 1.0, 80.0});
    stats.Add({25, 5000, 2.0, 4.0});
    const nlohmann::ordered_json j = stats.Summary({1280, 720, "llvmpipe"}, 12.3456789);

    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"frames", "width", "height", "renderer", "draw_calls", "triangles",
                                              "frame_ms", "logic_ms", "render_ms", "load_ms"}));
    EXPECT_EQ(j["frames"], 102);
    EXPECT_EQ(j["width"], 1280);
    EXPECT_EQ(j["renderer"], "llvmpipe");
    EXPECT_EQ(j["draw_calls"]["median"], 10);
    EXPECT_EQ(j["draw_calls"]["max"], 25);
    EXPECT_TRUE(j["triangles"]["max"].is_number_integer());
    EXPECT_EQ(j["triangles"]["max"], 5000);
    EXPECT_DOUBLE_EQ(j["frame_ms"]["median"].get<double>(), 5.0);  // logic and render of one frame
    EXPECT_DOUBLE_EQ(j["frame_ms"]["p99"].get<double>(), 6.0);     // rank 101 of 102: the heavy frame
    EXPECT_DOUBLE_EQ(j["render_ms"]["p99"].get<double>(), 4.0);
    EXPECT_DOUBLE_EQ(j["logic_ms"]["p99"].get<double>(), 1.0);
    EXPECT_DOUBLE_EQ(j["load_ms"].get<double>(), 12.346);  // to the microsecond
}

TEST(FrameStats, NoFramesGivesZeros) {
    const nlohmann::ordered_json j = FrameStats().Summary({}, 0);
    EXPECT_EQ(j["frames"], 0);
    EXPECT_EQ(j["draw_calls"]["max"], 0);
    EXPECT_EQ(j["frame_ms"]["median"], 0.0);
}

}  // namespace
