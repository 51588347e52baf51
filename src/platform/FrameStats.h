#pragma once
// What a window run measures frame by frame, and its summary for `velvane play ... --stats`:
// one JSON object with the window size, the GL renderer, draw calls and triangles per frame
// (median and max) and the frame time in milliseconds (median and 99th percentile) for the game
// logic, for drawing and presenting, and for both.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace velvane {

struct FrameSample {
    int drawCalls = 0;
    std::uint64_t triangles = 0;
    double logicMs = 0;   // the engine's frame: input, components, routines, audio
    double renderMs = 0;  // drawing the frame (scene, passes, interface) and showing it
};

/// The value at quantile `q` (0..1) by nearest rank: the smallest value with at least q of all
/// values at or below it (the median of 1, 2, 3, 4 is 2). 0 when there are none.
double Quantile(std::vector<double> values, double q);

struct WindowFacts {
    int width = 0, height = 0;  // drawable pixels
    std::string renderer;       // the GL renderer string
};

class FrameStats {
public:
    void Add(const FrameSample& sample) { samples.push_back(sample); }
    size_t frames() const { return samples.size(); }
    const std::vector<FrameSample>& all() const { return samples; }

    /// {"frames", "width", "height", "renderer", "draw_calls": {"median", "max"},
    ///  "triangles": {"median", "max"}, "frame_ms", "logic_ms", "render_ms": {"median", "p99"},
    ///  "load_ms"}; times rounded to a microsecond.
    nlohmann::ordered_json Summary(const WindowFacts& window, double loadMs) const;

private:
    std::vector<FrameSample> samples;
};

}  // namespace velvane
