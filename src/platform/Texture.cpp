/*
 * Keeps an image as a flat byte array and draws the procedural textures into it. Each write to the
 * pixels raises `revision`, by which a holder of the texture can tell that its copy is out of
 * date. The factories build on the same few writers: Solid on the filling constructor, Checker and
 * VerticalGradient on Generate, and Bordered on a fill followed by single pixels.
 */
#include "platform/Texture.h"

#include <algorithm>

namespace velvane {

// `data` is sized from the clamped `w` and `h`, so these must stay declared before it.
Texture::Texture(int width, int height, Color32 fill)
    : w(std::max(width, 1)), h(std::max(height, 1)), data(size_t(w) * size_t(h) * 4) {
    Fill(fill);
}

Color32 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return {0, 0, 0, 0};
    // Widened before multiplying, so a large image cannot overflow int. In a texture 4 wide, pixel
    // (1, 2) starts at byte (2 × 4 + 1) × 4 = 36.
    const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
    return {data[i], data[i + 1], data[i + 2], data[i + 3]};
}

void Texture::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
    data[i] = c.r;
    data[i + 1] = c.g;
    data[i + 2] = c.b;
    data[i + 3] = c.a;
    // Reached only by a write that landed; one outside the texture leaves the version alone.
    ++revision;
}

void Texture::Fill(Color32 c) {
    for (size_t i = 0; i < data.size(); i += 4) {
        data[i] = c.r;
        data[i + 1] = c.g;
        data[i + 2] = c.b;
        data[i + 3] = c.a;
    }
    ++revision;
}

void Texture::Generate(const std::function<Color(float, float)>& shade) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Sampled at pixel centres: a width of 4 gives u = 0.125, 0.375, 0.625 and 0.875.
            const Color32 c = Color32::FromColor(shade((float(x) + 0.5f) / float(w), (float(y) + 0.5f) / float(h)));
            const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
            data[i] = c.r;
            data[i + 1] = c.g;
            data[i + 2] = c.b;
            data[i + 3] = c.a;
        }
    ++revision;
}

std::shared_ptr<Texture> Texture::Solid(const Color& c, int size) {
    return std::make_shared<Texture>(size, size, Color32::FromColor(c));
}

std::shared_ptr<Texture> Texture::Checker(int size, int cells, const Color& a, const Color& b) {
    auto t = std::make_shared<Texture>(size, size);
    const int n = std::max(cells, 1);
    t->smooth = false;
    // The parity of column plus row picks the colour. With 2 cells, u = 0.625 falls in column 1
    // and v = 0.125 in row 0; the sum is odd, so b.
    t->Generate([&](float u, float v) { return (int(u * float(n)) + int(v * float(n))) % 2 == 0 ? a : b; });
    return t;
}

std::shared_ptr<Texture> Texture::VerticalGradient(int width, int height, const Color& bottom, const Color& top) {
    auto t = std::make_shared<Texture>(width, height);
    const float rows = float(t->height());
    // Exact end colours in the first and last rows, whatever the height.
    t->Generate([&](float, float v) {
        // Turns v back into the row number: of 4 rows, v = 0.875 gives row 3, and 3 / 3 is exactly
        // `top`. A single row takes `bottom`.
        const float row = v * rows - 0.5f;
        return Color::Lerp(bottom, top, rows > 1 ? row / (rows - 1) : 0.0f);
    });
    return t;
}

std::shared_ptr<Texture> Texture::Bordered(int size, int border, const Color& fill, const Color& edge) {
    auto t = std::make_shared<Texture>(size, size, Color32::FromColor(fill));
    const Color32 e = Color32::FromColor(edge);
    const int s = t->width();
    // The smallest of the four distances to the sides decides. At size 8 and border 2, columns 0,
    // 1, 6 and 7 are frame; a border of 4 covers everything, and 0 or less draws none.
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x)
            if (std::min({x, y, s - 1 - x, s - 1 - y}) < border) t->SetPixel(x, y, e);
    return t;
}

}  // namespace velvane
