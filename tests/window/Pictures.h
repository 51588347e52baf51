#pragma once
// Screenshots read back for the window tests: RGB pixels of a PNG file, how much of one picture
// differs from another, how many of its pixels are of a colour, and the luminance and contrast
// of light.
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace velvane::testing {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // three bytes a pixel

    std::array<int, 3> At(size_t pixel) const { return {rgb[3 * pixel], rgb[3 * pixel + 1], rgb[3 * pixel + 2]}; }
    size_t pixels() const { return size_t(width) * size_t(height); }
};

/// The picture of a PNG file; an empty one when it cannot be read.
inline Picture ReadPng(const std::filesystem::path& path) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
    if (!data) return p;
    p.rgb.assign(data, data + p.pixels() * 3);
    stbi_image_free(data);
    return p;
}

/// Share of pixels whose colour differs by more than a little in some channel (1 for pictures of
/// different sizes).
inline double Changed(const Picture& a, const Picture& b) {
    if (a.pixels() != b.pixels()) return 1;
    size_t n = 0;
    for (size_t i = 0; i < a.pixels(); ++i) {
        const auto p = a.At(i), q = b.At(i);
        for (int c = 0; c < 3; ++c)
            if (std::abs(p[c] - q[c]) > 8) {
                ++n;
                break;
            }
    }
    return double(n) / double(a.pixels());
}

/// Pixels within `tolerance` of `rgb` in every channel (the inside of a text or a mark drawn in it).
inline size_t PixelsOf(const Picture& p, std::array<int, 3> rgb, int tolerance = 10) {
    size_t n = 0;
    for (size_t i = 0; i < p.pixels(); ++i) {
        const auto q = p.At(i);
        if (std::abs(q[0] - rgb[0]) <= tolerance && std::abs(q[1] - rgb[1]) <= tolerance && std::abs(q[2] - rgb[2]) <= tolerance) ++n;
    }
    return n;
}

/// A colour channel (0..255, sRGB) as linear light.
inline double Channel(int c) {
    const double s = c / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}
/// Relative luminance of a pixel.
inline double Luminance(const std::array<int, 3>& p) {
    return 0.2126 * Channel(p[0]) + 0.7152 * Channel(p[1]) + 0.0722 * Channel(p[2]);
}
/// The contrast ratio of two luminances (1 : 1 for the same, 21 : 1 for black on white).
inline double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

}  // namespace velvane::testing
