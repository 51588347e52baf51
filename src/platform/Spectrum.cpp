/*
 * Turns a block of real samples into band amplitudes. Compute checks the sizes, fetches the plan
 * for that size, weights the samples into the plan's input, runs the transform and scales the bins
 * into the caller's bands. A plan is overwritten by each call of its size, but its window weights
 * stay until another window is asked for. ComputeSpectrum goes the same way through an analyser
 * that lives for one call.
 */
#include "platform/Spectrum.h"

#include <kiss_fftr.h>

#include <bit>
#include <climits>
#include <cmath>
#include <new>
#include <optional>
#include <stdexcept>
#include <vector>

namespace velvane {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Dividing by n - 1 makes the window symmetric, its last weight equal to its first: Hann over 4
// samples gives 0, 0.75, 0.75, 0. This needs n of at least 2, which Compute's size check ensures.
double WindowAt(FftWindow window, size_t i, size_t n) {
    const double x = 2 * kPi * double(i) / double(n - 1);
    switch (window) {
        case FftWindow::Hamming: return 0.54 - 0.46 * std::cos(x);
        case FftWindow::Hann: return 0.5 - 0.5 * std::cos(x);
        default: return 1.0;
    }
}

struct ConfigFree {
    void operator()(kiss_fftr_state* cfg) const { kiss_fftr_free(cfg); }
};

}  // namespace

// The transform of one size, with its input, output and window weights.
struct SpectrumAnalyzer::Plan {
    // n real samples give n / 2 + 1 bins, from the constant one up to half the sample rate; the 0
    // asks for the forward transform.
    explicit Plan(size_t n)
        : config(kiss_fftr_alloc(int(n), 0, nullptr, nullptr)), input(n), bins(n / 2 + 1), weights(n) {
        if (!config) throw std::bad_alloc();
    }

    // Fills the weights for `window` unless they already are; the sum undoes the window's gain.
    void UseWindow(FftWindow window) {
        if (window == weightsFor) return;
        weightSum = 0;
        for (size_t i = 0; i < weights.size(); ++i) weightSum += weights[i] = WindowAt(window, i, weights.size());
        weightsFor = window;
    }

    std::unique_ptr<kiss_fftr_state, ConfigFree> config;
    std::vector<kiss_fft_scalar> input;
    std::vector<kiss_fft_cpx> bins;
    std::vector<double> weights;
    double weightSum = 0;
    std::optional<FftWindow> weightsFor;
};

SpectrumAnalyzer::SpectrumAnalyzer() = default;
SpectrumAnalyzer::~SpectrumAnalyzer() = default;

SpectrumAnalyzer::Plan& SpectrumAnalyzer::PlanFor(size_t samples) {
    // For a power of two the count of trailing zeros is its exponent, so 1024 samples use slot 10.
    auto& plan = plans[size_t(std::countr_zero(samples))];
    if (!plan) plan = std::make_unique<Plan>(samples);
    return *plan;
}

void SpectrumAnalyzer::Compute(std::span<const float> samples, std::span<float> bands, FftWindow window) {
    const size_t n = samples.size();
    if (bands.empty() || n != 2 * bands.size() || !std::has_single_bit(n))
        throw std::invalid_argument("the spectrum needs twice as many samples as bands, a power of two");
    // kissfft takes its size as an int, and 2^30 is the largest power of two that fits.
    if (n > size_t(INT_MAX)) throw std::invalid_argument("the spectrum takes at most 2^30 samples");
    Plan& plan = PlanFor(n);
    plan.UseWindow(window);
    for (size_t i = 0; i < n; ++i) plan.input[i] = kiss_fft_scalar(double(samples[i]) * plan.weights[i]);
    kiss_fftr(plan.config.get(), plan.input.data(), plan.bins.data());
    // Amplitude: every band but the constant one is half the energy.
    for (size_t k = 0; k < bands.size(); ++k) {
        const double magnitude = std::hypot(double(plan.bins[k].r), double(plan.bins[k].i));
        // For 1024 unweighted samples, a full-scale sine on band k has magnitude 512, and 512 × 2
        // / 1024 = 1. The last bin, at half the sample rate, has no band.
        bands[k] = float(magnitude * (k == 0 ? 1.0 : 2.0) / plan.weightSum);
    }
}

void ComputeSpectrum(std::span<const float> samples, std::span<float> bands, FftWindow window) {
    SpectrumAnalyzer().Compute(samples, bands, window);
}

}  // namespace velvane
