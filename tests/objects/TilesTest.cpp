// Extending tiles (their extra tiles, the ground they make solid, the slide and the flicker) and
// fragile tiles (the fall and the removal) in generated levels.
#include <gtest/gtest.h>

#include "objects/ExtendTile.h"
#include "objects/FragileTile.h"
#include "objects/ObjectScene.h"
#include "platform/MeshRenderer.h"

using namespace velvane;

namespace {

constexpr int kRow = 10;

class Tiles : public velvane::test::ObjectScene {
protected:
    /// The extending tile built for the cell `cell` at (x, kRow).
    ExtendTile* BuildExtend(const std::string& cell, int x) {
        std::string row;
        for (int c = 0; c < 5; ++c) row += (c ? " " : "") + (c == x ? cell : std::string("0"));
        BuildRow(kRow, row);
        SceneObject* piece = generator->levelVisuals(VisualsColumn(x), kRow).Tile.Get();
        if (!piece) {  // the fixed texts (47 to 50) are not stored in the cell grid
            for (SceneObject* c : generatorObject->children())
                if (!c->destroyPending() && c->GetComponent<ExtendTile>()) piece = c;
        }
        return piece ? piece->GetComponent<ExtendTile>() : nullptr;
    }
    std::vector<int> GroundRow(int row) const {
        std::vector<int> out;
        for (int c = 0; c < GroundMap::columns; ++c) out.push_back(ball->i(c, row));
        return out;
    }
};

TEST_F(Tiles, TileFortyNineSlidesNineTilesOutToCellsCountedFromTheBase) {
    ExtendTile* e = BuildExtend("49", 2);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->tiles.size(), 9u);
    const ExtensionTile& first = e->tiles[0];
    EXPECT_EQ(first.slot, 0);
    EXPECT_EQ(first.offSetX, 0);
    EXPECT_EQ(first.offSetZ, 2);
    EXPECT_NEAR(first.tile->transform.position().x, -1, 1e-5f) << "tucked under the base's left cell";

    // The ground is solid at once: the base's three cells and every target.
    engine.Frame();
    EXPECT_EQ(GroundRow(kRow), (std::vector<int>{0, 0, 1, 1, 1, 0, 0}));  // the base; its (1, 0) item is under it
    EXPECT_EQ(GroundRow(kRow + 2), (std::vector<int>{0, 0, 0, 1, 1, 0, 0}));
    EXPECT_EQ(Ground(1, kRow + 5), 1);

    // The slide follows the marker through the four units before the base.
    MoveProgressTo(kRow - 4);
    engine.Frame();
    EXPECT_NEAR(first.tile->transform.localPosition.x, -1, 1e-5f);
    MoveProgressTo(kRow - 2);
    engine.Frame();
    EXPECT_NEAR(first.tile->transform.localPosition.x, -0.5f, 1e-5f);
    EXPECT_NEAR(first.tile->transform.localPosition.z, 1, 1e-5f);
    MoveProgressTo(kRow);
    engine.Frame();
    EXPECT_NEAR(first.tile->transform.position().x, 0, 1e-5f);
    EXPECT_NEAR(first.tile->transform.position().z, kRow + 2, 1e-5f);
}

TEST_F(Tiles, TargetsOutsideTheGroundMapSlideOutButStaySolidNowhere) {
    // Base at column 0: the left item goes two columns left of the track, the right one to column 3.
    ExtendTile* e = BuildExtend("29:0:/-2.1//3.2:n", 0);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->tiles.size(), 2u);
    engine.Frame();
    EXPECT_EQ(GroundRow(kRow), (std::vector<int>{1, 1, 1, 0, 0, 0, 0})) << "the base, its left cell in the margin";
    EXPECT_EQ(GroundRow(kRow + 1), std::vector<int>(7, 0));
    EXPECT_EQ(Ground(3, kRow + 2), 1);
    MoveProgressTo(kRow);
    engine.Frame();
    EXPECT_NEAR(e->tiles[0].tile->transform.position().x, -4, 1e-5f);
}

TEST_F(Tiles, TargetsAtTheEndsOfTheNumbersMakeNoGroundSolid) {
    // Offsets as large as the text's integers go: cell plus offset leaves every map.
    ExtendTile* e = BuildExtend("29:0:/2147483647.2147483647/-2147483648.-2147483648/2147483647.-2147483648:n", 2);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->tiles.size(), 3u);
    Frames(2);
    int solid = 0;
    for (int row = 0; row < ball->i.Rows(); ++row)
        for (int c = 0; c < GroundMap::columns; ++c) solid += ball->i(c, row) == 1;
    EXPECT_EQ(solid, 3) << "only the base";
    EXPECT_EQ(GroundRow(kRow), (std::vector<int>{0, 0, 1, 1, 1, 0, 0}));
}

TEST_F(Tiles, TextsWithoutExtraTiles) {
    struct Case {
        const char* cell;
        int errors;
    };
    // The base's three tiles are drawn whatever the text says, so they always carry the ball.
    const Case cases[] = {
        {"29:0:Nan:n", 0},
        {"29:0:/1.1_x.2//:n", 1},
        {"29:0:/1.1:n", 1},
        {"29", 1},  // a cell without a tile text holds the empty text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        velvane::test::LogCapture log;
        ExtendTile* e = BuildExtend(c.cell, 2);
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->tiles.empty());
        EXPECT_EQ(log.Errors("Extending tile at column 2, row 10"), c.errors);
        Frames(2);
        EXPECT_EQ(GroundRow(kRow), (std::vector<int>{0, 0, 1, 1, 1, 0, 0}));
        EXPECT_EQ(Ground(1, kRow + 1), 0);
    }
}

TEST_F(Tiles, ExtraTilesFlickerOnceTheMarkerHasPassedTheirPoint) {
    Random::Seed(3);
    ExtendTile* e = BuildExtend("29:0://0.5/:n", 2);
    ASSERT_EQ(e->tiles.size(), 1u);
    ExtendTileObject* f = e->tiles[0].tileFunc.Get();
    ASSERT_NE(f, nullptr);
    Frames(3);
    EXPECT_FALSE(f->flickering()) << "the marker is still far away";
    MoveProgressTo(kRow - 3);
    engine.Frame();
    ASSERT_TRUE(f->flickering());
    EXPECT_FLOAT_EQ(f->W, kRow - 1.5f + 5 / 2.5f);
    // Before W nothing changes; after it the two textures take turns.
    MoveProgressTo(f->W - 0.1f);
    Frames(120);
    EXPECT_TRUE(f->txO->activeSelf());
    EXPECT_FALSE(f->txI->activeSelf());
    MoveProgressTo(f->W + 0.1f);
    int flips = 0;
    bool last = f->isTrueByte;
    for (int i = 0; i < 240; ++i) {
        engine.Frame();
        if (f->isTrueByte != last) ++flips;
        last = f->isTrueByte;
        EXPECT_EQ(f->txI->activeSelf(), f->isTrueByte);
        EXPECT_EQ(f->txO->activeSelf(), !f->isTrueByte);
    }
    EXPECT_GE(flips, 4);  // a flip every 0.05 to 1 s
    // The base's own tiles flicker from 1.5 units before it.
    for (const Ref<SceneObject>& tile : e->initialTiles) {
        auto* own = tile->GetComponent<ExtendTileObject>();
        ASSERT_NE(own, nullptr);
        EXPECT_TRUE(own->flickering());
        EXPECT_FLOAT_EQ(own->W, kRow - 1.5f);
    }
}

TEST_F(Tiles, AFragileTileFallsAwayAndIsGoneAfterOneSecond) {
    BuildRow(kRow, "1 1 3 1 1");  // 3: the fragile tile
    Ref<SceneObject> tile = generator->levelVisuals(3, kRow).Tile;
    ASSERT_TRUE(tile);
    auto* fragile = tile->GetComponent<FragileTile>();
    ASSERT_NE(fragile, nullptr);
    const glm::vec3 rest = tile->transform.localPosition;
    fragile->Activate();
    EXPECT_EQ(fragile->render->sharedMaterial, fragile->activeMaterial);
    // Curve 0 of the shared curves at 1.25 p, p counting seconds.
    Frames(24);
    EXPECT_NEAR(tile->transform.localPosition.y, curves[0].Evaluate(1.25f * 24 / 60.0f), 1e-4f);
    EXPECT_LT(tile->transform.localPosition.y, -0.5f);
    EXPECT_FLOAT_EQ(tile->transform.localPosition.x, rest.x);
    EXPECT_FLOAT_EQ(tile->transform.localPosition.z, rest.z);
    Frames(35);
    EXPECT_TRUE(tile);
    Frames(3);  // one second of frame times, summed in floats, and the frame that removes it
    EXPECT_FALSE(tile);
}

}  // namespace
