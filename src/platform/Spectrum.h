#pragma once
// The amplitude spectrum of a block of samples through kissfft's real transform. An analyser
// plans each transform size once and keeps its buffers, so reading a spectrum every frame
// allocates nothing after the first read of each size.
#include <array>
#include <cstddef>
#include <memory>
#include <span>

namespace velvane {

enum class FftWindow { Rectangular, Hamming, Hann };

/// The amplitude spectrum of 2 × bands.size() samples (a power of two): bands[k] is the amplitude
/// of the frequency k × rate ÷ (2 × bands.size()), so a full-scale sine centred on band k reads
/// about 1 there. Throws std::invalid_argument for other sizes.
void ComputeSpectrum(std::span<const float> samples, std::span<float> bands, FftWindow window);

/// ComputeSpectrum with the plans and buffers kept between calls. Not for concurrent use.
class SpectrumAnalyzer {
public:
    SpectrumAnalyzer();
    ~SpectrumAnalyzer();

    /// As ComputeSpectrum.
    void Compute(std::span<const float> samples, std::span<float> bands, FftWindow window);

private:
    struct Plan;
    Plan& PlanFor(size_t samples);

    // One plan per power of two, made on first use.
    std::array<std::unique_ptr<Plan>, 64> plans;
};

}  // namespace velvane
