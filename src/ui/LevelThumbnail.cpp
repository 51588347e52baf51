/*
 * Reduces a level grid to a small texture and keeps finished textures by digest. Draw asks MarkOf
 * for each cell, which classes the ground and object ids separately and takes the stronger mark,
 * and then colours each pixel by the strongest mark among its rows. The order of the Mark values
 * decides every such contest, so reordering them changes the pictures. Cached and Keep share one
 * map that lives as long as the process.
 */
#include "ui/LevelThumbnail.h"

#include <algorithm>
#include <limits>
#include <map>

#include "level/LevelEvents.h"

namespace velvane::LevelThumbnail {
namespace {

bool In(int id, int low, int high) { return id >= low && id <= high; }

Mark GroundMark(int id) {
    if (id == 0 || In(id, 42, 45)) return Mark::Hole;  // holes, and decoration standing in one
    if (id == 3 || In(id, 5, 17) || In(id, 18, 27) || id == 56) return Mark::Special;
    if (In(id, 39, 41) || id == 46) return Mark::Pad;
    // Any id not listed above, negative ones included, counts as plain ground.
    return Mark::Ground;
}

std::optional<Mark> ObjectMark(int id) {
    if (id <= 0 || In(id, 190, 201)) return std::nullopt;  // nothing, or decoration
    if (id == 100 || id == 102 || id == 113 || id == 122 || id == 123) return Mark::Pickup;
    if (id == 101 || id == 103 || id == 112) return Mark::Pad;
    if (In(id, 104, 111)) return Mark::Special;
    // Positive ids not listed above count as obstacles, so a new harmless object needs its own
    // case.
    return Mark::Obstacle;
}

// The reference points into `p`, so the palette must outlive its use.
const Color& ColorOf(Mark m, const ThumbnailPalette& p) {
    switch (m) {
        case Mark::Hole: return p.hole;
        case Mark::Ground: return p.ground;
        case Mark::Special: return p.special;
        case Mark::Pad: return p.pad;
        case Mark::Obstacle: return p.obstacle;
        case Mark::Pickup: return p.pickup;
    }
    return p.hole;
}

std::map<std::string, std::shared_ptr<Texture>>& Kept() {
    static std::map<std::string, std::shared_ptr<Texture>> kept;
    return kept;
}

}  // namespace

Mark MarkOf(const LevelMemory::Slot& cell) {
    if (!cell) return Mark::Hole;
    const Mark ground = GroundMark(cell->ID);
    const std::optional<Mark> object = ObjectMark(cell->enemyID);
    // The object doesn't win by being an object: enemyID 104 (Special) on ground ID 39 (Pad) gives
    // Pad.
    return object ? std::max(*object, ground) : ground;
}

std::shared_ptr<Texture> Draw(const LevelMemory& grid, const ThumbnailPalette& palette) {
    // An empty grid still gets a texture one pixel wide; the row check in the inner loop then
    // keeps it from reading any cell, and the strip shows only the hole colour.
    const int rows = std::max(grid.Rows(), 1);
    const int width = std::min(rows, kMaxWidth);
    auto texture = std::make_shared<Texture>(width, LevelMemory::columns, Color32::FromColor(palette.hole));
    texture->smooth = false;  // crisp cells when stretched
    for (int x = 0; x < width; ++x) {
        // Pixel x covers rows first up to, but not including, last. With 1000 rows on 512 pixels,
        // pixel 0 covers row 0 and pixel 1 covers rows 1 and 2. The 64-bit product keeps x * rows
        // from overflowing on very long levels.
        const int first = int(int64_t(x) * rows / width), last = std::max(first + 1, int(int64_t(x + 1) * rows / width));
        for (int c = 0; c < LevelMemory::columns; ++c) {
            Mark strongest = Mark::Hole;
            for (int r = first; r < last && r < grid.Rows(); ++r) strongest = std::max(strongest, MarkOf(grid[c][r]));
            // Column 0 at the top of the strip, as the track looks from the start.
            texture->SetPixel(x, LevelMemory::columns - 1 - c, Color32::FromColor(ColorOf(strongest, palette)));
        }
    }
    return texture;
}

int FirstTheme(std::string_view events) {
    try {
        const LevelEvents::Decoded decoded = LevelEvents::Decode(events);
        int row = std::numeric_limits<int>::max(), theme = 0;
        // The entries need not be sorted. On equal rows the strict comparison keeps the earlier
        // entry.
        for (const ThemeCapsule& t : decoded.themes)
            if (t.Tile < row) {
                row = t.Tile;
                theme = t.ThemeID;
            }
        return theme;
    } catch (const std::exception&) {
        return 0;  // a thumbnail is no reason to refuse a level: the first theme's colours
    }
}

std::shared_ptr<Texture> Cached(const std::string& digest) {
    auto it = Kept().find(digest);
    return it == Kept().end() ? nullptr : it->second;
}

void Keep(const std::string& digest, std::shared_ptr<Texture> thumbnail) { Kept()[digest] = std::move(thumbnail); }

}  // namespace velvane::LevelThumbnail
