#pragma once
// A tiny level music blob for tests: the headless audio decodes WAV without an MP3 encoder.
#include <cstdint>
#include <vector>

namespace velvane::testutil {

/// A mono 16-bit WAV of `frames` silent samples at 4000 Hz.
inline std::vector<std::uint8_t> TinyWav(std::uint32_t frames) {
    std::vector<std::uint8_t> b{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
    };
    put(16, 4), put(1, 2), put(1, 2), put(4000, 4), put(8000, 4), put(2, 2), put(16, 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put(frames * 2, 4);
    b.insert(b.end(), frames * 2, 0);
    return b;
}

}  // namespace velvane::testutil
