/*
 * Checks the seeded generator from its raw 32-bit output up to the int and float ranges built on
 * it. One group of tests covers reproducibility: equal seeds, copies, reseeding and a pinned
 * sequence must agree draw for draw. The other covers the bounds and the evenness of the mapped
 * values. The generators are local with fixed seeds, except in the test of the global one, so a
 * failure repeats on each run.
 */
#include "platform/Random.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace velvane {
namespace {

// Advances the caller's generator, so two calls in a row give consecutive stretches of its
// sequence.
std::vector<std::uint32_t> Draw(Random& r, int n) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(r.NextUInt());
    return out;
}

// Pearson's chi-square of counts against an even spread.
double ChiSquare(const std::vector<int>& counts, int total) {
    // For 100000 draws in 10 buckets 10000 are expected each; a count of 10100 adds 100 * 100 /
    // 10000 = 1.
    double expected = static_cast<double>(total) / counts.size();
    double sum = 0;
    for (int c : counts) sum += (c - expected) * (c - expected) / expected;
    return sum;
}

TEST(Random, SameSeedSameSequence) {
    Random a(1234), b(1234);
    for (int i = 0; i < 1000; ++i) {
        // Interleaving the three kinds of draw also checks that each consumes the same amount of
        // state in both generators.
        ASSERT_EQ(a.Range(-50, 50), b.Range(-50, 50));
        ASSERT_EQ(a.Range(-1.5f, 2.5f), b.Range(-1.5f, 2.5f));
        ASSERT_EQ(a.Value(), b.Value());
    }
}

TEST(Random, DifferentSeedsDiffer) {
    Random a(1), b(2), zero(0);
    auto da = Draw(a, 8), db = Draw(b, 8), dz = Draw(zero, 8);
    EXPECT_NE(da, db);
    EXPECT_NE(dz, std::vector<std::uint32_t>(8, 0u));  // seed 0 is an ordinary seed
}

TEST(Random, SetSeedRestartsAndCopiesContinueAlike) {
    Random r(77);
    auto first = Draw(r, 5);
    Random copy = r;
    // Each operand has its own state, so the order in which the two are evaluated does not matter.
    EXPECT_EQ(Draw(copy, 5), Draw(r, 5));
    r.SetSeed(77);
    EXPECT_EQ(Draw(r, 5), first);
}

TEST(Random, GlobalSeedIsDeterministic) {
    Random::Seed(42);
    auto first = Draw(Random::Global(), 5);
    // The first Draw moved the global generator on, so it has to be seeded again to go back to the
    // start.
    Random::Seed(42);
    EXPECT_EQ(Draw(Random::Global(), 5), first);
    Random own(42);
    EXPECT_EQ(Draw(own, 5), first);
}

// The sequence for a seed is part of what a seeded headless run reproduces on every platform:
// any change to the generator, the seeding or the mappings shows up here.
TEST(Random, SequenceForASeedIsFixed) {
    Random r(20240611);
    // The three blocks continue one sequence: reordering them or changing a count alters the
    // expected values after it.
    std::array<std::uint32_t, 4> raw{};
    for (auto& x : raw) x = r.NextUInt();
    std::array<int, 4> ints{};
    for (auto& x : ints) x = r.Range(0, 1000);
    std::array<float, 3> floats{};
    for (auto& x : floats) x = r.Range(-2.0f, 2.0f);
    EXPECT_EQ(raw, (std::array<std::uint32_t, 4>{3179726471u, 1997517050u, 1515108317u, 1241841265u}));
    EXPECT_EQ(ints, (std::array<int, 4>{127, 446, 109, 885}));
    EXPECT_EQ(floats, (std::array<float, 3>{0.650845766f, 1.65115809f, -0.00964599848f}));
}

TEST(Random, IntRangeExcludesMax) {
    Random r(5);
    std::vector<int> seen(7, 0);
    for (int i = 0; i < 20000; ++i) {
        int x = r.Range(-3, 4);
        ASSERT_GE(x, -3);
        ASSERT_LT(x, 4);
        // Maps -3..3 to buckets 0..6; the asserts above keep the index in range.
        ++seen[x + 3];
    }
    for (int c : seen) EXPECT_GT(c, 0);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(r.Range(9, 10), 9);
}

TEST(Random, IntRangeEmptyGivesMin) {
    Random r(5);
    EXPECT_EQ(r.Range(3, 3), 3);
    EXPECT_EQ(r.Range(3, -10), 3);
}

TEST(Random, IntRangeWidestSpanDoesNotOverflow) {
    Random r(9);
    // The span is 2^32 - 1, which does not fit in an int.
    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        int x = r.Range(lo, hi);
        ASSERT_LT(x, hi);
        negative |= x < 0;
        positive |= x > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, FloatRangeStaysInsideInclusiveBounds) {
    Random r(11);
    struct Bounds {
        float min, max;
    };
    // Bounds whose difference rounds, where a plain min + (max - min) * u can step past max.
    for (Bounds b : {Bounds{0.1f, 0.7f}, Bounds{-0.3f, 0.3f}, Bounds{1e7f, 1e7f + 3}, Bounds{2, 2},
                     Bounds{5, -5}, Bounds{-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}}) {
        // The pair 5, -5 is given in reverse, so the limits are sorted before checking. The last
        // pair has a difference that overflows a float to infinity.
        float lo = std::min(b.min, b.max), hi = std::max(b.min, b.max);
        for (int i = 0; i < 20000; ++i) {
            float x = r.Range(b.min, b.max);
            ASSERT_GE(x, lo) << b.min << ".." << b.max;
            ASSERT_LE(x, hi) << b.min << ".." << b.max;
        }
    }
    for (int i = 0; i < 100000; ++i) {
        float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(Random, IntsAreRoughlyUniform) {
    Random r(3);
    constexpr int n = 100000;
    std::vector<int> counts(10, 0);
    for (int i = 0; i < n; ++i) ++counts[r.Range(0, 10)];
    EXPECT_LT(ChiSquare(counts, n), 27.9);  // 9 degrees of freedom, p = 0.001
}

TEST(Random, FloatsAreRoughlyUniform) {
    Random r(4);
    constexpr int n = 100000;
    std::vector<int> counts(10, 0);
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        float v = r.Value();
        sum += v;
        // Value() may return exactly 1, which would give bucket 10, so it is counted in the last
        // one.
        ++counts[std::min(9, static_cast<int>(v * 10))];
    }
    EXPECT_LT(ChiSquare(counts, n), 27.9);
    // The mean of 100000 even draws has a standard deviation of about 0.0009, so 0.005 leaves more
    // than five of them.
    EXPECT_NEAR(sum / n, 0.5, 0.005);
}

}  // namespace
}  // namespace velvane
