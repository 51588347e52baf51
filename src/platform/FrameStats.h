#pragma once
// What a window run measures frame by frame, and its summary for `velvane play ... --stats`:
// one JSON object with the window size, the GL renderer, draw calls and triangles per frame
// (median and max) and the frame time in milliseconds (median and 99th percentile) for the game
// logic (also its processor time, which leaves out the waits for a core other work holds, and
// the slowest logic frame), the processor time of whole frames on all threads, for drawing and presenting, and for both; and the five slowest
// frames overall and in the logic alone, each with what it did.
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
    double logicCpuMs = 0;  // processor time of the logic: without the waits for a busy core
    double frameCpuMs = 0;  // processor time of the whole frame, on every thread (a software
                            // renderer draws on threads of its own)
    // What the frame did, named for the slowest frames.
    std::uint64_t frame = 0;  // the engine's frame number
    std::uint64_t objectsMade = 0, objectsDestroyed = 0;
    std::uint64_t uploads = 0;   // meshes and textures sent to the GPU
    std::string slowestCall;     // the component call that took longest, when timed
    double slowestCallMs = 0;
    double routinesMs = 0;
    std::vector<std::string> notes;
};

/// The value at quantile `q` (0..1) by nearest rank: the smallest value with at least q of all
/// values at or below it (the median of 1, 2, 3, 4 is 2). 0 when there are none.
double Quantile(std::vector<double> values, double q);

struct WindowFacts {
    int width = 0, height = 0;  // drawable pixels
    std::string renderer;       // the GL renderer string
    std::string gl;             // the GL version string: desktop OpenGL or OpenGL ES
    std::string antialiasing;   // how edges were smoothed: "off", "fxaa" or "msaa"
};

class FrameStats {
public:
    void Add(const FrameSample& sample) { samples.push_back(sample); }
    size_t frames() const { return samples.size(); }
    const std::vector<FrameSample>& all() const { return samples; }

    /// {"frames", "width", "height", "renderer", "gl", "antialiasing", "draw_calls": {"median", "max"},
    ///  "triangles": {"median", "max"}, "frame_ms", "frame_cpu_ms", "logic_ms", "logic_cpu_ms",
    ///  "render_ms": {"median", "p99"} ("max" too for the two logic times),
    ///  "load_ms", "slowest_frames", "slowest_logic"}; times rounded to a microsecond. The last
    /// two list five frames each, slowest first: {"frame", "frame_ms", "logic_ms", "logic_cpu_ms", "render_ms",
    /// "draw_calls", "made", "destroyed", "uploads", "routines_ms", "slowest_call",
    /// "slowest_call_ms", "notes"}.
    nlohmann::ordered_json Summary(const WindowFacts& window, double loadMs) const;

private:
    std::vector<FrameSample> samples;
};

}  // namespace velvane
