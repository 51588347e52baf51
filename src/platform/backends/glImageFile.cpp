/*
 * Flips an image's RGBA rows and encodes them as PNG in memory with stb_image_write, whose
 * implementation is compiled here. The encoding finishes before the file write starts, so an image
 * that cannot be encoded leaves the file untouched.
 */
#include "platform/backends/glImageFile.h"

#include <cstring>
#include <stdexcept>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "platform/Files.h"
#include "platform/Texture.h"

namespace velvane {

std::vector<uint8_t> EncodePng(const Texture& image) {
    const int w = image.width(), h = image.height();
    const size_t row = size_t(w) * 4;
    std::vector<uint8_t> topDown(image.pixels().size());
    // With h = 3, row 0 lands in row 2 and row 1 stays.
    for (int y = 0; y < h; ++y)
        std::memcpy(topDown.data() + size_t(h - 1 - y) * row, image.pixels().data() + size_t(y) * row, row);
    std::vector<uint8_t> out;
    // Captures nothing, so that it converts to the C function pointer stb takes; the output vector
    // arrives through `context`.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<uint8_t*>(data);
        static_cast<std::vector<uint8_t>*>(context)->insert(static_cast<std::vector<uint8_t>*>(context)->end(), bytes,
                                                             bytes + size);
    };
    if (!stbi_write_png_to_func(append, &out, w, h, 4, topDown.data(), int(row)))
        throw std::runtime_error("the image of " + std::to_string(w) + " x " + std::to_string(h) +
                                 " could not be encoded as PNG");
    return out;
}

void WritePng(const Texture& image, const std::filesystem::path& path) {
    Files::WriteAtomic(path, EncodePng(image));
}

}  // namespace velvane
