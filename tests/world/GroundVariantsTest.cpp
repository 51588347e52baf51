// Ground variants: every neighbour combination picks exactly one variant and turn, and the
// generator draws catalogue ground with the variant its neighbours ask for.
#include <gtest/gtest.h>

#include <cmath>

#include "WorldFixture.h"
#include "level/TrackCodes.h"
#include "platform/Transform.h"
#include "world/GroundVariants.h"

using namespace velvane;
using velvane::test::DataText;

namespace {

TEST(GroundVariants, EveryOneOfTheNeighbourCombinationsMapsToExactlyOnePair) {
    for (int mask = 0; mask < 256; ++mask) {
        const auto same = static_cast<std::uint8_t>(mask);
        ASSERT_EQ(CountGroundMatches(same), 1) << "mask " << mask;
        const GroundChoice c = ChooseGroundVariant(same);
        // The chosen pair serves the combination: turned back, it is the variant's own configuration.
        EXPECT_EQ(RotateSame(GroundVariants()[c.variant].same, c.turn / 90), EffectiveSame(same)) << "mask " << mask;
        EXPECT_TRUE(GroundVariants()[c.variant].turns & (1 << (c.turn / 90))) << "mask " << mask;
    }
}

TEST(GroundVariants, CornersCountOnlyBetweenTwoSameSides) {
    // Every corner set but no side: a lone tile.
    EXPECT_EQ(ChooseGroundVariant(kSameFL | kSameFR | kSameBL | kSameBR), (GroundChoice{14, 0}));
    // F and L with every corner: only FL matters.
    EXPECT_EQ(ChooseGroundVariant(kSameF | kSameL | 0xF0), ChooseGroundVariant(kSameF | kSameL | kSameFL));
}

struct Example {
    const char* what;
    std::uint8_t same;
    GroundChoice expected;
};

class GroundVariantExamples : public ::testing::TestWithParam<Example> {};

TEST_P(GroundVariantExamples, PicksTheVariantAndTurn) {
    EXPECT_EQ(ChooseGroundVariant(GetParam().same), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, GroundVariantExamples,
    ::testing::Values(Example{"lone tile", 0, {14, 0}},
                      Example{"inside a surface", 0xFF, {0, 0}},
                      Example{"only L", kSameL, {13, 90}},
                      Example{"only F", kSameF, {13, 0}},
                      Example{"only B", kSameB, {13, 180}},
                      Example{"only R", kSameR, {13, 270}},
                      Example{"L and R", kSameL | kSameR, {12, 0}},
                      Example{"F and B", kSameF | kSameB, {12, 90}},
                      Example{"F, L, B with FL and BL", kSameF | kSameL | kSameB | kSameFL | kSameBL, {6, 270}},
                      Example{"L, R, B with BL and BR", kSameL | kSameR | kSameB | kSameBL | kSameBR, {6, 0}},
                      Example{"four sides, no corner", kSameSides, {5, 0}},
                      Example{"four sides, FR missing", kSameSides | kSameFL | kSameBL | kSameBR, {1, 0}},
                      Example{"four sides, FL and BR", kSameSides | kSameFL | kSameBR, {3, 0}},
                      Example{"four sides, FR and BL", kSameSides | kSameFR | kSameBL, {3, 90}},
                      Example{"L and B with BL", kSameL | kSameB | kSameBL, {10, 0}},
                      Example{"L and B without BL", kSameL | kSameB, {11, 0}}),
    [](const auto& info) { return std::to_string(info.index); });

// The variant index of a drawn ground piece (its template is "ground.vN") and its turn.
GroundChoice Drawn(const SceneObject& piece) {
    const std::string& name = piece.name;
    const int variant = std::stoi(name.substr(name.rfind(".v") + 2));
    // The piece stands at Euler (90, 0, turn): its local +y (the model's front) points along -x for 90.
    const glm::vec3 front = piece.transform.rotation() * glm::vec3(0, 1, 0);
    const int turn = int(std::lround(glm::degrees(std::atan2(-front.x, front.z)) + 360)) % 360;
    return {variant, turn};
}

class SpawnGroundTest : public velvane::test::WorldFixture {
protected:
    GroundChoice At(int x, int z) {
        SceneObject* tile = generator->levelVisuals(VisualsColumn(x), z).Tile.Get();
        EXPECT_NE(tile, nullptr) << x << "," << z;
        return tile ? Drawn(*tile) : GroundChoice{-1, -1};
    }
};

TEST_F(SpawnGroundTest, TrackEdgesFirstAndLastRowsCountAsNotSame) {
    Start(DataText({"1 1 1 1 1", "1 1 1 1 1", "1 1 1 1 1"}));
    EXPECT_EQ(At(2, 1), (GroundChoice{0, 0}));    // middle of the surface
    EXPECT_EQ(At(0, 1), (GroundChoice{6, 90}));   // left edge: F, R, B same with FR, BR
    EXPECT_EQ(At(4, 1), (GroundChoice{6, 270}));  // right edge
    EXPECT_EQ(At(2, 0), (GroundChoice{6, 180}));  // first row: row -1 is not same
    EXPECT_EQ(At(2, 2), (GroundChoice{6, 0}));    // last data row: nothing ahead
    EXPECT_EQ(At(0, 0), (GroundChoice{10, 180})); // corner of the surface
}

TEST_F(SpawnGroundTest, OtherTileIdsAndHolesAreNotSame) {
    Start(DataText({"0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 2 1 2 0", "0 0 0 0 0"}));
    EXPECT_EQ(At(2, 4), (GroundChoice{14, 0}));
    EXPECT_EQ(At(1, 4), (GroundChoice{14, 0}));  // ID 2 has its own variants, also lone
}

TEST_F(SpawnGroundTest, AnEntryWithOneTemplateDrawsItUnturnedEverywhere) {
    Start(DataText({"4 4 4 4 4", "0 4 0 4 4"}));
    for (int x : {0, 1, 4}) {
        SceneObject* tile = generator->levelVisuals(VisualsColumn(x), 1 - (x == 0)).Tile.Get();
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->name, "tile.floor");
        EXPECT_GT(std::abs(glm::dot(tile->transform.rotation(), EulerToQuat({90, 0, 0}))), 0.9999f);
    }
}

TEST_F(SpawnGroundTest, GroupPiecesCompareTheGroupsBaseId) {
    // A mover region (12) beside plain ground (1): the mover piece draws an edge towards it.
    Start(DataText({"1 12 12 1 1", "1 1 1 1 1"}));
    EXPECT_EQ(At(1, 0), (GroundChoice{13, 270}));  // only R same
    EXPECT_EQ(At(2, 0), (GroundChoice{13, 90}));   // only L same
    EXPECT_EQ(At(0, 0), (GroundChoice{13, 0}));    // plain ground: only F same
}

}  // namespace
