#pragma once
// A level seen from above as one small strip: one pixel row per track column, the level's rows
// running left to right (squeezed to at most kMaxWidth pixels, each pixel showing the most
// telling cell of its rows: a pickup over an obstacle over a pad or special ground over plain
// ground over a hole), in the colours of the level's first theme. Made once per level digest
// and kept for the process.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "level/LevelData.h"
#include "platform/Color.h"
#include "platform/Texture.h"

namespace velvane {

/// The colours of one theme in a thumbnail.
struct ThumbnailPalette {
    Color hole{0.05f, 0.05f, 0.08f, 1};
    Color ground{0.62f, 0.64f, 0.7f, 1};
    Color special{0.45f, 0.55f, 0.85f, 1};  // fragile tiles, groups, moving pieces
    Color pad{0.35f, 0.9f, 0.5f, 1};        // jump and fly pads
    Color obstacle{0.9f, 0.3f, 0.3f, 1};
    Color pickup{1.0f, 0.85f, 0.25f, 1};
};

namespace LevelThumbnail {

inline constexpr int kMaxWidth = 512;

/// What a cell shows, weakest first.
enum class Mark : std::uint8_t { Hole, Ground, Special, Pad, Obstacle, Pickup };
Mark MarkOf(const LevelMemory::Slot& cell);

/// The strip of `grid` (kColumns pixels high, one pixel per row up to kMaxWidth wide).
std::shared_ptr<Texture> Draw(const LevelMemory& grid, const ThumbnailPalette& palette);
/// The first theme of an events text: the theme entry of the lowest row (0 without one).
int FirstTheme(std::string_view events);

/// The thumbnail kept for a digest, or null.
std::shared_ptr<Texture> Cached(const std::string& digest);
void Keep(const std::string& digest, std::shared_ptr<Texture> thumbnail);

}  // namespace LevelThumbnail
}  // namespace velvane
