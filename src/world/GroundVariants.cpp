#include "world/GroundVariants.h"

namespace velvane {
namespace {

constexpr std::uint8_t kAll = 0b1111;      // turns 0, 90, 180, 270
constexpr std::uint8_t kHalf = 0b0011;     // turns 0, 90 (symmetric under a half turn)
constexpr std::uint8_t kNone = 0b0001;     // turn 0 only (symmetric under a quarter turn)

constexpr std::uint8_t S4 = kSameSides;
constexpr std::uint8_t S3 = kSameL | kSameR | kSameB;

constexpr std::array<GroundVariant, 15> kVariants{{
    {S4 | kSameFL | kSameFR | kSameBL | kSameBR, kNone},  // 0: inside a surface
    {S4 | kSameFL | kSameBL | kSameBR, kAll},             // 1: one inner corner (FR)
    {S4 | kSameFL | kSameBL, kAll},                       // 2: two inner corners on one side
    {S4 | kSameFL | kSameBR, kHalf},                      // 3: two opposite inner corners
    {S4 | kSameFR, kAll},                                 // 4: three inner corners
    {S4, kNone},                                          // 5: four inner corners
    {S3 | kSameBL | kSameBR, kAll},                       // 6: edge at F
    {S3 | kSameBL, kAll},                                 // 7: edge at F, inner corner BR
    {S3 | kSameBR, kAll},                                 // 8: edge at F, inner corner BL
    {S3, kAll},                                           // 9: edge at F, both inner corners
    {kSameL | kSameB | kSameBL, kAll},                    // 10: outer corner FR
    {kSameL | kSameB, kAll},                              // 11: outer corner FR, inner corner BL
    {kSameL | kSameR, kHalf},                             // 12: a strip across
    {kSameF, kAll},                                       // 13: an end
    {0, kNone},                                           // 14: a lone tile
}};

// One quarter turn of a single direction bit.
constexpr std::uint8_t Turn(std::uint8_t bit) {
    switch (bit) {
        case kSameF: return kSameL;
        case kSameL: return kSameB;
        case kSameB: return kSameR;
        case kSameR: return kSameF;
        case kSameFL: return kSameBL;
        case kSameBL: return kSameBR;
        case kSameBR: return kSameFR;
        case kSameFR: return kSameFL;
        default: return 0;
    }
}

struct Table {
    std::array<GroundChoice, 256> choice{};
    std::array<std::uint8_t, 256> matches{};
};

Table BuildTable() {
    Table t;
    for (int mask = 0; mask < 256; ++mask) {
        const std::uint8_t effective = EffectiveSame(static_cast<std::uint8_t>(mask));
        for (int v = 0; v < 15; ++v)
            for (int k = 0; k < 4; ++k) {
                if (!(kVariants[v].turns & (1 << k))) continue;
                if (RotateSame(kVariants[v].same, k) != effective) continue;
                if (t.matches[mask]++ == 0) t.choice[mask] = {v, k * 90};
            }
    }
    return t;
}

const Table& TheTable() {
    static const Table table = BuildTable();
    return table;
}

}  // namespace

const std::array<GroundVariant, 15>& GroundVariants() { return kVariants; }

std::uint8_t EffectiveSame(std::uint8_t same) {
    std::uint8_t out = same & kSameSides;
    auto corner = [&](std::uint8_t c, std::uint8_t a, std::uint8_t b) {
        if ((same & c) && (same & a) && (same & b)) out |= c;
    };
    corner(kSameFL, kSameF, kSameL);
    corner(kSameFR, kSameF, kSameR);
    corner(kSameBL, kSameB, kSameL);
    corner(kSameBR, kSameB, kSameR);
    return out;
}

std::uint8_t RotateSame(std::uint8_t same, int quarterTurns) {
    quarterTurns = ((quarterTurns % 4) + 4) % 4;
    for (int k = 0; k < quarterTurns; ++k) {
        std::uint8_t next = 0;
        for (int b = 0; b < 8; ++b)
            if (same & (1 << b)) next |= Turn(static_cast<std::uint8_t>(1 << b));
        same = next;
    }
    return same;
}

GroundChoice ChooseGroundVariant(std::uint8_t same) { return TheTable().choice[same]; }

int CountGroundMatches(std::uint8_t same) { return TheTable().matches[same]; }

}  // namespace velvane
