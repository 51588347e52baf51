// The spectrum against a direct discrete Fourier transform of the same windowed samples.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

#include "platform/Spectrum.h"

using namespace velvane;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Amplitudes as the spectrum defines them, summed term by term in double precision.
std::vector<double> DirectSpectrum(const std::vector<float>& samples, FftWindow window) {
    const size_t n = samples.size();
    std::vector<double> w(n, 1.0);
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
        // Dividing by n - 1 makes the window symmetric: Hann is 0 at the first and the last
        // sample. It needs n of at least 2; the smallest used here is 4.
        const double c = std::cos(2 * kPi * double(i) / double(n - 1));
        if (window == FftWindow::Hamming) w[i] = 0.54 - 0.46 * c;
        if (window == FftWindow::Hann) w[i] = 0.5 - 0.5 * c;
        sum += w[i];
    }
    std::vector<double> bands(n / 2);
    for (size_t k = 0; k < bands.size(); ++k) {
        std::complex<double> a = 0;
        // The phase repeats every n steps, so k * i is reduced modulo n to keep the angle within
        // one turn: for n = 8, k = 3, i = 5 it is 7, not 15.
        for (size_t i = 0; i < n; ++i)
            a += double(samples[i]) * w[i] * std::polar(1.0, -2 * kPi * double(k * i % n) / double(n));
        // Over the window's sum, a constant input reads as its own value in band 0. A real tone
        // splits evenly between k and n - k, hence the doubling of the other bands.
        bands[k] = std::abs(a) * (k == 0 ? 1.0 : 2.0) / sum;
    }
    return bands;
}

// Two tones between bands, an offset and a little deterministic noise.
std::vector<float> Signal(size_t n) {
    std::vector<float> s(n);
    uint32_t noise = 12345;
    for (size_t i = 0; i < n; ++i) {
        // Unsigned arithmetic wraps, so the sequence is the same on every run. The top 24 bits,
        // scaled below, add between -0.025 and 0.025.
        noise = noise * 1664525u + 1013904223u;
        const double t = double(i) / double(n);
        s[i] = float(0.1 + 0.5 * std::sin(2 * kPi * 3.3 * t) + 0.25 * std::cos(2 * kPi * 0.3 * double(n) * t + 1) +
                     0.05 * (double(noise >> 8) / double(1 << 24) - 0.5));
    }
    return s;
}

TEST(SpectrumTest, MatchesTheDirectTransformForEverySizeAndWindow) {
    SpectrumAnalyzer analyzer;  // one analyser across sizes and windows, as a caller switching them
    for (int round = 0; round < 2; ++round)
        for (size_t bands : {2u, 64u, 1024u, 64u})
            for (FftWindow window : {FftWindow::Hamming, FftWindow::Rectangular, FftWindow::Hann}) {
                SCOPED_TRACE(testing::Message() << "round " << round << " bands " << bands << " window "
                                                << int(window));
                const std::vector<float> samples = Signal(2 * bands);
                const std::vector<double> expected = DirectSpectrum(samples, window);
                // No amplitude is negative, so a band that Compute leaves unwritten fails the
                // comparison.
                std::vector<float> out(bands, -1.0f);
                analyzer.Compute(samples, out, window);
                for (size_t k = 0; k < bands; ++k) ASSERT_NEAR(out[k], expected[k], 2e-6) << "band " << k;
                std::vector<float> once(bands);
                ComputeSpectrum(samples, once, window);
                EXPECT_EQ(once, out);
            }
}

TEST(SpectrumTest, RefusesSizesThatAreNotTwicePowersOfTwo) {
    SpectrumAnalyzer analyzer;
    // {100, 50} and {6, 3} have the right ratio but no power of two, {128, 128} and {128, 32} the
    // reverse; {0, 0} is the empty input.
    struct Case {
        size_t samples, bands;
    } cases[] = {{0, 0}, {100, 50}, {128, 128}, {128, 32}, {6, 3}};
    for (const Case& c : cases) {
        std::vector<float> samples(c.samples), bands(c.bands);
        EXPECT_THROW(analyzer.Compute(samples, bands, FftWindow::Hann), std::invalid_argument) << c.samples;
    }
}

}  // namespace
