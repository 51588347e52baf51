#pragma once
// PNG files of images, for screenshots. Texture rows run from the bottom up; files store the top
// row first, so the picture comes out the right way up.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace velvane {

class Texture;

/// The image as PNG bytes (RGBA).
std::vector<uint8_t> EncodePng(const Texture& image);
/// Writes the image as a PNG file, replacing it atomically; throws std::runtime_error (or the
/// file system's error) when it cannot.
void WritePng(const Texture& image, const std::filesystem::path& path);

}  // namespace velvane
