#pragma once
// The fifteen ground variants that draw a continuous surface: each cell looks at its eight
// neighbours and picks the variant and turn whose edges and corners match which of them carry
// the same tile ID. The table is also what the tile meshes are shaped from.
//
// Directions: F = row ahead (+z), B = row behind, L = column to the left (-x), R = to the right.
// A turn of 90 moves a configuration a quarter turn: F to L, L to B, B to R, R to F (corners alike).
#include <array>
#include <cstdint>

namespace velvane {

enum GroundSame : std::uint8_t {
    kSameF = 1,
    kSameL = 2,
    kSameR = 4,
    kSameB = 8,
    kSameFL = 16,
    kSameFR = 32,
    kSameBL = 64,
    kSameBR = 128,
    kSameSides = kSameF | kSameL | kSameR | kSameB,
};

struct GroundVariant {
    std::uint8_t same;   // same sides and the corners that matter, at turn 0
    std::uint8_t turns;  // turns used: bit k for k quarter turns (k * 90 degrees)
};

/// Variant i of the catalogue entry's templates, at turn 0.
const std::array<GroundVariant, 15>& GroundVariants();

/// Drops the corners that do not matter: a corner counts only when both sides beside it are same.
std::uint8_t EffectiveSame(std::uint8_t same);
/// The configuration that `same` (given at turn 0) serves after `quarterTurns` quarter turns.
std::uint8_t RotateSame(std::uint8_t same, int quarterTurns);

struct GroundChoice {
    int variant = 14;
    int turn = 0;  // degrees: 0, 90, 180 or 270
    friend bool operator==(const GroundChoice&, const GroundChoice&) = default;
};

/// The variant and turn for a cell whose same neighbours are `same` (any of the 256 masks).
GroundChoice ChooseGroundVariant(std::uint8_t same);
/// How many (variant, turn) pairs of the table serve `same`; exactly one for every mask.
int CountGroundMatches(std::uint8_t same);

}  // namespace velvane
