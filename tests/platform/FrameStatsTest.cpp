// The frame statistics a window run prints with --stats: nearest-rank quantiles and the summary
// object's figures.
#include <gtest/gtest.h>

#include <vector>

#include "platform/FrameStats.h"

using namespace velvane;

namespace {

// Builds a sample from the figures the tests vary. The fields it doesn't take, such as notes and
// uploads, keep the defaults of FrameSample, and the frame number may stay 0 where a test doesn't
// look at the lists of slowest frames.
FrameSample Sample(int drawCalls, std::uint64_t triangles, double logicMs, double renderMs, std::uint64_t frame = 0) {
    FrameSample s;
    s.drawCalls = drawCalls;
    s.triangles = triangles;
    s.logicMs = logicMs;
    s.renderMs = renderMs;
    s.frame = frame;
    return s;
}

TEST(FrameStats, QuantilesByNearestRank) {
    std::vector<double> hundred;
    for (int k = 100; k >= 1; --k) hundred.push_back(k);  // unsorted input
    // The expected values fit the rank ceil(q * n) in sorted order, raised to at least 1. For {4,
    // 1, 3, 2} a q of 0.5 gives rank 2, the value 2, and a q of 0 is raised to rank 1, the value
    // 1. Duplicates each take a rank of their own, and an empty list gives 0.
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
    for (int k = 0; k < 100; ++k) stats.Add(Sample(10, 1000, 1.0, 4.0));
    // Added last, this frame takes 81 ms in all and the next one 6 ms. They sort to ranks 102 and
    // 101 above a hundred frames of 5 ms.
    stats.Add(Sample(10, 1000, 1.0, 80.0));
    stats.Add(Sample(25, 5000, 2.0, 4.0));
    const nlohmann::ordered_json j = stats.Summary({1280, 720, "llvmpipe", "4.5 (Core Profile) Mesa", "fxaa"}, 12.3456789);

    std::vector<std::string> keys;
    // An ordered_json keeps the order of insertion, so this comparison pins the order of the
    // printed keys as well as their names.
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"frames", "width", "height", "renderer", "gl", "antialiasing", "draw_calls", "triangles",
                                              "frame_ms", "frame_cpu_ms", "logic_ms", "logic_cpu_ms", "render_ms", "load_ms", "slowest_frames",
                                              "slowest_logic"}));
    EXPECT_EQ(j["frames"], 102);
    EXPECT_EQ(j["width"], 1280);
    EXPECT_EQ(j["renderer"], "llvmpipe");
    EXPECT_EQ(j["antialiasing"], "fxaa");
    EXPECT_EQ(j["draw_calls"]["median"], 10);
    EXPECT_EQ(j["draw_calls"]["max"], 25);
    // Equality alone would also accept 5000.0, since the JSON library compares integers and
    // floating-point numbers by value.
    EXPECT_TRUE(j["triangles"]["max"].is_number_integer());
    EXPECT_EQ(j["triangles"]["max"], 5000);
    EXPECT_DOUBLE_EQ(j["frame_ms"]["median"].get<double>(), 5.0);  // logic and render of one frame
    EXPECT_DOUBLE_EQ(j["frame_ms"]["p99"].get<double>(), 6.0);     // rank 101 of 102: the heavy frame
    // Rank 101 again: only one frame drew slowly, so the 80 ms lie just above the 99th percentile.
    EXPECT_DOUBLE_EQ(j["render_ms"]["p99"].get<double>(), 4.0);
    EXPECT_DOUBLE_EQ(j["logic_ms"]["p99"].get<double>(), 1.0);
    EXPECT_DOUBLE_EQ(j["logic_ms"]["max"].get<double>(), 2.0);
    EXPECT_DOUBLE_EQ(j["load_ms"].get<double>(), 12.346);  // to the microsecond
}

TEST(FrameStats, NamesTheSlowestFramesWithWhatTheyDid) {
    FrameStats stats;
    // Twenty frames of equal cost, 5.1 ms each, so that the order among ties shows in the result.
    for (std::uint64_t k = 1; k <= 20; ++k) stats.Add(Sample(10, 1000, 0.1, 5.0, k));
    FrameSample theme = Sample(12, 1000, 3.0, 5.0, 21);
    theme.notes = {"theme 2"};
    theme.objectsMade = 40;
    theme.uploads = 3;
    theme.slowestCall = "ThemeManager.Update on 'themes'";
    theme.slowestCallMs = 2.5;
    stats.Add(theme);
    stats.Add(Sample(10, 1000, 0.2, 30.0, 22));  // slow to draw, quick in logic
    stats.Add(Sample(10, 1000, 0.1, 5.0, 23));   // ties with the first frames: the earliest first

    const nlohmann::ordered_json j = stats.Summary({}, 0);
    const auto& frames = j["slowest_frames"];
    // Stops the test here if the list is short, before the entries are read by index.
    ASSERT_EQ(frames.size(), 5u);
    std::vector<int> order;
    for (const auto& f : frames) order.push_back(f["frame"].get<int>());
    // Ordered by logic plus render: 30.2 ms, 8.0 ms, then the frames tied at 5.1 ms by ascending
    // number.
    EXPECT_EQ(order, (std::vector<int>{22, 21, 1, 2, 3}));
    const auto& logic = j["slowest_logic"];
    ASSERT_EQ(logic.size(), 5u);
    EXPECT_EQ(logic[0]["frame"], 21);
    EXPECT_EQ(logic[0]["logic_ms"], 3.0);
    EXPECT_EQ(logic[0]["notes"], nlohmann::json::array({"theme 2"}));
    EXPECT_EQ(logic[0]["made"], 40);
    EXPECT_EQ(logic[0]["uploads"], 3);
    EXPECT_EQ(logic[0]["slowest_call"], "ThemeManager.Update on 'themes'");
    // Frame 22 comes second by its 0.2 ms of logic; its 30 ms of rendering don't count in this
    // list.
    EXPECT_EQ(logic[1]["frame"], 22);
}

TEST(FrameStats, NoFramesGivesZeros) {
    const nlohmann::ordered_json j = FrameStats().Summary({}, 0);
    // The summary of an empty run must still contain these keys, because indexing a const JSON
    // object with an absent key is undefined.
    EXPECT_EQ(j["frames"], 0);
    EXPECT_TRUE(j["slowest_frames"].empty());
    EXPECT_EQ(j["draw_calls"]["max"], 0);
    EXPECT_EQ(j["frame_ms"]["median"], 0.0);
}

}  // namespace
