#pragma once
// An RGBA8 image in memory, row 0 at the bottom (as texture coordinates run), and the procedural
// textures the themes and tiles use. Backends upload a texture again when its version changes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"

namespace velvane {

class Texture {
public:
    Texture() = default;
    /// A width × height texture filled with `fill` (sizes below 1 become 1).
    Texture(int width, int height, Color32 fill = {0, 0, 0, 255});

    std::string name;
    /// Sampled with linear filtering (false: nearest, for crisp pixel patterns).
    bool smooth = true;

    int width() const { return w; }
    int height() const { return h; }
    /// Four bytes per pixel, rows from the bottom up.
    const std::vector<uint8_t>& pixels() const { return data; }
    uint64_t version() const { return revision; }

    /// Pixels outside the texture read as transparent black and ignore writes.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    void Fill(Color32 c);
    /// Replaces every pixel with `shade(u, v)`, u and v being the pixel centre in 0..1.
    void Generate(const std::function<Color(float u, float v)>& shade);

    // Procedural textures.
    static std::shared_ptr<Texture> Solid(const Color& c, int size = 4);
    /// `cells` × `cells` squares alternating between a and b, starting with a at the bottom left.
    static std::shared_ptr<Texture> Checker(int size, int cells, const Color& a, const Color& b);
    /// Bottom colour to top colour.
    static std::shared_ptr<Texture> VerticalGradient(int width, int height, const Color& bottom, const Color& top);
    /// A tile face: `fill` with a frame `border` pixels wide in `edge`.
    static std::shared_ptr<Texture> Bordered(int size, int border, const Color& fill, const Color& edge);

private:
    int w = 0;
    int h = 0;
    std::vector<uint8_t> data;
    uint64_t revision = 0;
};

}  // namespace velvane
