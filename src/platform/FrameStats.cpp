/*
 * Turns the recorded frame samples into one JSON report. Summary pulls one figure per sample into
 * a column, reduces each column to a median with a maximum or 99th percentile through Quantile,
 * and has Slowest pick out and describe the worst frames. The samples are only read, so a summary
 * may be taken more than once. With no samples the statistics are 0 and the two lists are empty.
 */
#include "platform/FrameStats.h"

#include <algorithm>
#include <cmath>

namespace velvane {
namespace {

// Keeps three decimals of a millisecond value: 1.23456 becomes 1234.56, rounds to 1235 and comes
// back as 1.235.
double Microseconds(double ms) { return std::round(ms * 1000) / 1000; }

template <typename F>
std::vector<double> Column(const std::vector<FrameSample>& samples, F field) {
    std::vector<double> out;
    out.reserve(samples.size());
    for (const FrameSample& s : samples) out.push_back(field(s));
    return out;
}

/// Counts: the nearest-rank median is one of the values, so both stay whole numbers.
nlohmann::ordered_json MedianAndMax(const std::vector<double>& values) {
    nlohmann::ordered_json j;
    j["median"] = std::int64_t(Quantile(values, 0.5));
    // max_element gives the end iterator for an empty column, which must not be dereferenced,
    // hence the check.
    j["max"] = std::int64_t(values.empty() ? 0.0 : *std::max_element(values.begin(), values.end()));
    return j;
}

nlohmann::ordered_json MedianAndP99(const std::vector<double>& values) {
    nlohmann::ordered_json j;
    j["median"] = Microseconds(Quantile(values, 0.5));
    // With few samples this is simply the largest value: for 50 of them the rank is ceil(49.5) =
    // 50.
    j["p99"] = Microseconds(Quantile(values, 0.99));
    return j;
}

nlohmann::ordered_json MedianP99AndMax(const std::vector<double>& values) {
    nlohmann::ordered_json j = MedianAndP99(values);
    j["max"] = Microseconds(values.empty() ? 0.0 : *std::max_element(values.begin(), values.end()));
    return j;
}

nlohmann::ordered_json Describe(const FrameSample& s) {
    nlohmann::ordered_json j;
    j["frame"] = s.frame;
    // Added first and rounded afterwards, so it can differ by a microsecond from the sum of the
    // two rounded parts below.
    j["frame_ms"] = Microseconds(s.logicMs + s.renderMs);
    j["logic_ms"] = Microseconds(s.logicMs);
    j["logic_cpu_ms"] = Microseconds(s.logicCpuMs);
    j["render_ms"] = Microseconds(s.renderMs);
    j["draw_calls"] = s.drawCalls;
    j["made"] = s.objectsMade;
    j["destroyed"] = s.objectsDestroyed;
    j["uploads"] = s.uploads;
    j["routines_ms"] = Microseconds(s.routinesMs);
    j["slowest_call"] = s.slowestCall;
    j["slowest_call_ms"] = Microseconds(s.slowestCallMs);
    j["notes"] = s.notes;
    return j;
}

/// The `count` samples with the largest `time`, largest first (ties: the earlier frame first).
template <typename F>
nlohmann::ordered_json Slowest(const std::vector<FrameSample>& samples, size_t count, F time) {
    std::vector<const FrameSample*> order;
    order.reserve(samples.size());
    for (const FrameSample& s : samples) order.push_back(&s);
    const size_t n = std::min(count, order.size());
    // Only the first n places end up sorted, which is all the loop below reads; the order of the
    // rest is unspecified. Sorting pointers avoids moving whole samples with their strings and
    // notes.
    std::partial_sort(order.begin(), order.begin() + long(n), order.end(),
                      [&](const FrameSample* a, const FrameSample* b) {
                          return time(*a) != time(*b) ? time(*a) > time(*b) : a < b;  // the samples are in frame order
                      });
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (size_t i = 0; i < n; ++i) list.push_back(Describe(*order[i]));
    return list;
}

}  // namespace

// Takes its own copy of the values, because sorting must not disturb the caller's order.
double Quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // The rank counts from 1: five values at q 0.5 give ceil(2.5) = 3, so index 2. A q of 0 gives
    // rank 0, which the next line raises to 1 to keep the index from wrapping below zero.
    const double rank = std::ceil(std::clamp(q, 0.0, 1.0) * double(values.size()));
    return values[size_t(std::max(rank, 1.0)) - 1];
}

// The ordered JSON type keeps keys in the order they are assigned, so the order of these lines is
// the order in the output.
nlohmann::ordered_json FrameStats::Summary(const WindowFacts& window, double loadMs) const {
    nlohmann::ordered_json j;
    j["frames"] = samples.size();
    j["width"] = window.width;
    j["height"] = window.height;
    j["renderer"] = window.renderer;
    j["gl"] = window.gl;
    j["antialiasing"] = window.antialiasing;
    j["draw_calls"] = MedianAndMax(Column(samples, [](const FrameSample& s) { return double(s.drawCalls); }));
    j["triangles"] = MedianAndMax(Column(samples, [](const FrameSample& s) { return double(s.triangles); }));
    j["frame_ms"] = MedianAndP99(Column(samples, [](const FrameSample& s) { return s.logicMs + s.renderMs; }));
    j["frame_cpu_ms"] = MedianAndP99(Column(samples, [](const FrameSample& s) { return s.frameCpuMs; }));
    j["logic_ms"] = MedianP99AndMax(Column(samples, [](const FrameSample& s) { return s.logicMs; }));
    j["logic_cpu_ms"] = MedianP99AndMax(Column(samples, [](const FrameSample& s) { return s.logicCpuMs; }));
    j["render_ms"] = MedianAndP99(Column(samples, [](const FrameSample& s) { return s.renderMs; }));
    j["load_ms"] = Microseconds(loadMs);
    j["slowest_frames"] = Slowest(samples, 5, [](const FrameSample& s) { return s.logicMs + s.renderMs; });
    j["slowest_logic"] = Slowest(samples, 5, [](const FrameSample& s) { return s.logicMs; });
    return j;
}

}  // namespace velvane
