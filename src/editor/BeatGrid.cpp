/*
 * Turns a tempo or one channel of samples into beat times and row levels. The three functions
 * share no state: each builds a new vector and returns early on input it cannot use, with no
 * entries for times and zeros for levels.
 */
#include "editor/BeatGrid.h"

#include <algorithm>
#include <cmath>

namespace velvane::BeatGrid {

std::vector<float> BeatsFromBpm(float bpm, float offset, float duration) {
    std::vector<float> beats;
    // Written as !(x > 0) so that NaN is refused along with zero and negatives.
    if (!(bpm > 0) || !(duration > 0) || !std::isfinite(offset)) return beats;
    const double step = 60.0 / double(bpm);
    double t = offset;
    // At 120 bpm the step is 0.5, so an offset of -1.2 moves up ceil(2.4) = 3 steps and starts at
    // 0.3.
    if (t < 0) t += std::ceil(-t / step) * step;
    for (; t < duration; t += step) beats.push_back(float(t));
    return beats;
}

std::vector<float> Onsets(const std::vector<float>& mono, int rate, float minGap) {
    std::vector<float> onsets;
    if (rate <= 0 || mono.empty()) return onsets;
    // Energy in windows of about 23 ms; an onset is a window well above the mean of the second
    // before it, and above a floor so that silence with noise finds nothing.
    const size_t window = std::max<size_t>(1, size_t(rate) / 43);
    const size_t history = 43;
    std::vector<double> energy;
    for (size_t i = 0; i + window <= mono.size(); i += window) {
        double e = 0;
        for (size_t j = i; j < i + window; ++j) e += double(mono[j]) * double(mono[j]);
        energy.push_back(e / double(window));
    }
    double sum = 0;
    float last = -1e9f;
    for (size_t k = 0; k < energy.size(); ++k) {
        const size_t n = std::min(k, history);
        const double mean = n ? sum / double(n) : 0.0;
        const float t = float(double(k * window) / double(rate));
        // Four earlier windows are needed for a mean, and sum does not yet hold window k, so a
        // jump does not raise the mean it is measured against.
        if (n >= 4 && energy[k] > 1.6 * mean && energy[k] > 1e-4 && t - last >= minGap) {
            onsets.push_back(t);
            last = t;
        }
        sum += energy[k];
        if (k >= history) sum -= energy[k - history];
    }
    return onsets;
}

std::vector<float> RowLevels(const std::vector<float>& mono, int rate, float speed, int rows) {
    std::vector<float> levels(size_t(std::max(rows, 0)), 0.0f);
    if (rate <= 0 || !(speed > 0)) return levels;
    const double perRow = double(rate) / double(speed);
    for (int r = 0; r < rows; ++r) {
        // At rate 44100 and speed 10, row 2 covers samples 8820 to 13229; to is exclusive.
        const size_t from = size_t(double(r) * perRow), to = std::min(mono.size(), size_t(double(r + 1) * perRow));
        float peak = 0;
        for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(mono[i]));
        levels[size_t(r)] = std::min(peak, 1.0f);
        if (from >= mono.size()) break;
    }
    return levels;
}

}  // namespace velvane::BeatGrid
