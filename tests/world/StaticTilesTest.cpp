// Building single cells by tile ID: which piece is made, what the cell-visuals grid keeps,
// where the cell's object stands and what carries the removal component; moving tiles, row
// groups, extending tiles and the random pieces with their lanes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "level/TrackCodes.h"
#include "objects/BesideTrack.h"
#include "objects/ExtendTile.h"
#include "objects/Move.h"
#include "objects/ProgressAnimation.h"
#include "objects/RandomDikuai.h"
#include "objects/Road.h"
#include "objects/Sliding.h"
#include "world/DestroyObj.h"
#include "world/RandomLanes.h"

using namespace velvane;

namespace {

// Each test builds a level that is empty but for a few chosen cells and checks what the generator
// made there. It does so from two sides: PiecesAt searches the generator's children by position,
// while levelVisuals gives the tile and object kept for the cell, which for some IDs stay empty.
// Later tests restart the generator to draw random pieces again and compare the marks in
// MV::randers with the look on show. Marks and pieces can outlive a build, so several tests that
// build repeatedly clear them or move to another column.
constexpr int kRow = 5;  // subject cells sit in row 5, away from the ball's first cell

class StaticTiles : public velvane::test::WorldFixture {
protected:
    /// Builds a 12-row level of holes with `cell` at (x, 5).
    void BuildCell(const std::string& cell, int x = 1) {
        std::string text;
        for (int r = 0; r < 12; ++r) {
            if (r) text += '\n';
            for (int c = 0; c < 5; ++c) {
                if (c) text += ',';
                text += r == kRow && c == x ? cell : "0";
            }
        }
        Start(text);
    }
    /// The generator's direct children standing at cell (x, z); standing scenery stands beside the
    /// track, at its own place for that cell.
    std::vector<SceneObject*> PiecesAt(int x, int z) const {
        std::vector<SceneObject*> out;
        for (SceneObject* c : generatorObject->children()) {
            const glm::vec3 p = c->transform.position();
            const auto* beside = c->GetComponent<BesideTrack>();
            // A piece normally stands at world x - 2, but one with a BesideTrack has its place
            // beside the track, worked out from its own clearance.
            const float at = beside ? BesideTrack::StandX(x, z, beside->clearance) : float(x - 2);
            if (std::abs(p.x - at) < 1e-4f && std::lround(p.z) == z && !c->destroyPending()) out.push_back(c);
        }
        return out;
    }
    // Searches depth first and returns the first object with a DestroyObj: the root before its
    // children, null if there is none.
    static SceneObject* WithRemover(SceneObject& root) {
        if (root.GetComponent<DestroyObj>()) return &root;
        for (SceneObject* c : root.children())
            if (SceneObject* found = WithRemover(*c)) return found;
        return nullptr;
    }
};

// One row of the table, for a cell with a low block on it. For ID 28 the child is road.up, the
// grid and the block use its inner part "tile", and the removal component sits on road.up itself.
struct CellCase {
    int id;
    const char* piece;       // the generator's child at the cell ("" none)
    const char* stored;      // the cell's levelVisuals Tile ("" none); placing the object stores its tile
    const char* enemyOn;     // parent of the cell's object ("" no object placed)
    const char* removal;     // what carries the DestroyObj (the template's own where no object can stand)
};

class TileIdTable : public StaticTiles, public ::testing::WithParamInterface<CellCase> {};

TEST_P(TileIdTable, BuildsThePieceTheIdNames) {
    const CellCase& c = GetParam();
    BuildCell(std::to_string(c.id) + ":1");  // a low block on it
    auto pieces = PiecesAt(1, kRow);
    if (!*c.piece) {
        EXPECT_TRUE(pieces.empty());
        return;
    }
    ASSERT_EQ(pieces.size(), 1u);
    SceneObject& piece = *pieces[0];
    EXPECT_EQ(piece.name, c.piece);
    // The grid column is one more than the track column, so track column 1 is read as 2.
    SceneObject* stored = generator->levelVisuals(2, kRow).Tile.Get();
    EXPECT_EQ(stored ? stored->name : "", std::string(c.stored));
    SceneObject* enemy = generator->levelVisuals(2, kRow).Enemy.Get();
    EXPECT_EQ(enemy ? enemy->parent()->name : "", std::string(c.enemyOn));
    if (enemy) {
        EXPECT_EQ(enemy->name, "block.low");
        EXPECT_TRUE(enemy->IsChildOf(piece));
    }
    SceneObject* remover = WithRemover(piece);
    EXPECT_EQ(remover ? remover->name : "", std::string(c.removal));
    if (remover) {
        EXPECT_EQ(remover->GetComponents<DestroyObj>().size(), 1u);  // never a second one
    }
}

// A single cell has no equal neighbours, hence variant 14 for the ground of IDs 1 and 2. IDs 29,
// 46 and 56 store a tile yet carry no block; 42, 45, 49 and 52 store none and carry none.
INSTANTIATE_TEST_SUITE_P(
    Ids, TileIdTable,
    ::testing::Values(CellCase{0, "", "", "", ""}, CellCase{1, "ground.v14", "ground.v14", "ground.v14", "ground.v14"},
                      CellCase{2, "ground.alt.v14", "ground.alt.v14", "ground.alt.v14", "ground.alt.v14"},
                      CellCase{3, "tile.fragile", "tile.fragile", "tile.fragile", "tile.fragile"},
                      CellCase{4, "tile.floor", "tile.floor", "tile.floor", "tile.floor"},
                      CellCase{18, "ground.moving", "ground.moving", "ground.moving", "ground.moving"},
                      CellCase{27, "ground.moving", "ground.moving", "ground.moving", "ground.moving"},
                      CellCase{28, "road.up", "tile", "tile", "road.up"}, CellCase{29, "tile.extend", "tile.extend", "", "tile.extend"},
                      CellCase{30, "road.down", "tile", "tile", "road.down"},
                      CellCase{31, "ground.anim.31", "tile", "tile", "ground.anim.31"},
                      CellCase{38, "ground.anim.38", "tile", "tile", "ground.anim.38"},
                      CellCase{39, "pad.jumpBase", "pad.jumpBase", "pad.jumpBase", "pad.jumpBase"},
                      CellCase{41, "pad.jumpBase", "pad.jumpBase", "pad.jumpBase", "pad.jumpBase"},
                      CellCase{42, "decor.anim.42", "", "", "decor.anim.42"}, CellCase{45, "decor.anim.45", "", "", "decor.anim.45"},
                      CellCase{46, "pad.small", "pad.small", "", "pad.small"}, CellCase{49, "tile.extend", "", "", "tile.extend"},
                      CellCase{51, "ground.anim.51", "tile", "tile", "ground.anim.51"},
                      CellCase{52, "ground.moving", "", "", "ground.moving"},
                      CellCase{55, "ground.anim.55", "tile", "tile", "ground.anim.55"},
                      CellCase{56, "ground.random", "ground.random", "", "ground.random"}, CellCase{99, "", "", "", ""}),
    [](const auto& info) { return "id" + std::to_string(info.param.id); });

TEST_F(StaticTiles, PiecesThatAreNotStoredLeaveTheCellWithoutATileUntilAnObjectStandsOnThem) {
    // In the table above ID 28 has a stored tile because placing the block stored it; here the
    // same ID has no object, so the cell of column 3, grid column 4, stays empty.
    for (int id : {18, 28, 30, 31, 42, 47, 51, 52}) {
        BuildCell(std::to_string(id), 3);
        EXPECT_EQ(PiecesAt(3, kRow).size(), 1u) << id;
        EXPECT_FALSE(generator->levelVisuals(4, kRow).Tile) << id;
        // The piece has to be gone before the next ID is built at the same place, or the count of
        // one could fail; the frame carries out the destruction.
        for (SceneObject* p : PiecesAt(3, kRow)) engine.Destroy(p);
        engine.Frame();
    }
}

TEST_F(StaticTiles, MovingTilesFlyInFromTheirTableOffset) {
    // Indexed by ID minus 18: ID 20 takes entry 2 and comes from (-1, 0, 0). The last two entries
    // repeat entries 2 and 3, and IDs 26 and 27 differ from 20 and 21 by the slider flag.
    const glm::vec3 offsets[] = {{0, 0, 1}, {0, 0, -1}, {-1, 0, 0}, {1, 0, 0},  {1, 0, 1},
                                 {1, 0, -1}, {-1, 0, -1}, {-1, 0, 1}, {-1, 0, 0}, {1, 0, 0}};
    for (int id = 18; id <= 27; ++id) {
        BuildCell(std::to_string(id), 3);
        auto pieces = PiecesAt(3, kRow);
        ASSERT_EQ(pieces.size(), 1u) << id;
        auto* move = pieces[0]->GetComponent<Move>();
        ASSERT_NE(move, nullptr) << id;
        EXPECT_EQ(move->anim.Get(), pieces[0]);
        EXPECT_EQ(move->pos, glm::vec3(1, 0, kRow));
        EXPECT_EQ(move->startPos, offsets[id - 18]) << id;
        EXPECT_EQ(move->slider, id >= 26) << id;
        // Placed with the template's own rotation.
        EXPECT_GT(std::abs(glm::dot(pieces[0]->transform.rotation(), prefabs.Get("ground.moving").transform.localRotation)), 0.9999f);
        for (SceneObject* p : pieces) engine.Destroy(p);
        engine.Frame();
    }
}

TEST_F(StaticTiles, TheStillCopyOfTheMovingTileNeverMoves) {
    BuildCell("52");
    auto pieces = PiecesAt(1, kRow);
    ASSERT_EQ(pieces.size(), 1u);
    // ID 52 uses the same ground.moving template as IDs 18 to 27 but gets no Move component.
    EXPECT_EQ(pieces[0]->GetComponent<Move>(), nullptr);
}

TEST_F(StaticTiles, SlidingJumpPadsSwingTheirPadAndShiftTheirClip) {
    generator->objs[38].mod.animationOffset = 2.5f;  // entry of ID 39
    for (int id : {39, 40}) {
        BuildCell(std::to_string(id));
        SceneObject* pad = generator->levelVisuals(2, kRow).Tile.Get();
        ASSERT_NE(pad, nullptr);
        auto* move = pad->GetComponent<Move>();
        ASSERT_NE(move, nullptr);
        EXPECT_EQ(move->anim.Get(), pad);
        EXPECT_TRUE(move->slider);
        EXPECT_EQ(move->startPos, glm::vec3(id == 39 ? -1 : 1, 0, 0));
        auto* anim = pad->GetComponent<AnimationGround>();
        ASSERT_NE(anim, nullptr);
        EXPECT_FLOAT_EQ(anim->startPosition, kRow);
        EXPECT_FLOAT_EQ(anim->focalOffset, id == 39 ? 2.5f : 0.0f);
    }
}

TEST_F(StaticTiles, RoadsAndAnimatedGroundKnowTheirRow) {
    generator->objs[32].mod.animationOffset = -1.5f;  // entry of ID 33
    BuildCell("28");
    EXPECT_FLOAT_EQ(PiecesAt(1, kRow)[0]->GetComponent<RoadUp>()->pos, kRow);
    // Each build in this test uses another column, so element 0 of PiecesAt cannot be a piece from
    // an earlier build.
    BuildCell("30", 2);
    EXPECT_FLOAT_EQ(PiecesAt(2, kRow)[0]->GetComponent<RoadDown>()->pos, kRow);
    BuildCell("33", 3);
    auto* anim = PiecesAt(3, kRow)[0]->GetComponent<AnimationGround>();
    EXPECT_FLOAT_EQ(anim->startPosition, kRow);
    EXPECT_FLOAT_EQ(anim->focalOffset, -1.5f);
    BuildCell("43", 4);  // start only: no shift even with an offset in its entry
    // The offset is written after the build in column 4, so the build in column 0 is the one that
    // tests it: 9 is in the entry, 0 must be in the clip.
    generator->objs[42].mod.animationOffset = 9;
    BuildCell("43", 0);
    EXPECT_FLOAT_EQ(PiecesAt(0, kRow)[0]->GetComponent<AnimationGround>()->focalOffset, 0);
}

TEST_F(StaticTiles, ARowGroupIsBuiltOnceFromItsLeftmostCell) {
    // Columns 0, 1 and 3 of the last row form one group of ID 5: the hole between them does not
    // split it. The ID 6 cell beside it starts its own.
    Start(velvane::test::DataText({"0 0 0 0 0", "0 0 0 0 0", "0 0 1 0 0", "0 0 0 0 0", "5 5 0 5 6"}));
    int groups = 0;
    for (SceneObject* c : generatorObject->children())
        if (auto* s = c->GetComponent<Sliding>()) {
            ++groups;
            // The group of ID 5 holds three cells and that of ID 6 one, so the child counts show
            // that no cell was built twice or left out.
            EXPECT_EQ(c->ChildCount(), c->transform.position().z == 4 && !s->r ? 3u : 1u);
        }
    EXPECT_EQ(groups, 2);  // one of ID 5 (mask T T F T F), one of ID 6
}

TEST_F(StaticTiles, AGroupCellAlreadyTakenIntoAGroupBuildsNothing) {
    BuildCell("9");
    generator->Restart();
    engine.Frame();
    const size_t before = generatorObject->ChildCount();
    generator->GenerateStaticTile(1, kRow);  // its group was built, checkedTile is set
    EXPECT_EQ(generatorObject->ChildCount(), before);
    // checkedTile takes the plain track column, unlike the visuals grid. With the mark removed the
    // same call builds the group again, which shows that the mark alone held it back.
    generator->checkedTile[1][kRow] = false;
    generator->GenerateStaticTile(1, kRow);
    EXPECT_EQ(generatorObject->ChildCount(), before + 1);
}

TEST_F(StaticTiles, ExtendingTilesReadTheirOwnTextOrTheFixedOne) {
    struct Case {
        std::string cell;
        size_t tiles;
    };
    // Each number pair becomes one tile: 1.1, -1.2 and 0.3 make three. ID 29 gets none from Nan, a
    // missing text or an unreadable one. ID 49 yields nine although its cell brings a text, since
    // 47 to 50 use fixed ones.
    for (const Case& c : {Case{"29:0:/1.1_-1.2//0.3:n", 3}, Case{"29:0:Nan:n", 0}, Case{"29", 0}, Case{"29:0:/x.1_2.2:n", 0} /* unreadable: none */,
                          Case{"49:0:/1.1//:n", 9}, Case{"47", 11}, Case{"48", 11}, Case{"50", 13}}) {
        BuildCell(c.cell, 2);
        auto pieces = PiecesAt(2, kRow);
        ASSERT_EQ(pieces.size(), 1u) << c.cell;
        auto* extend = pieces[0]->GetComponent<ExtendTile>();
        ASSERT_NE(extend, nullptr);
        EXPECT_EQ(extend->tiles.size(), c.tiles) << c.cell;
        EXPECT_EQ(extend->x, 2);
        EXPECT_EQ(extend->z, kRow);
        for (const ExtensionTile& t : extend->tiles) {
            ASSERT_TRUE(t.tile);
            EXPECT_FLOAT_EQ(t.tile->transform.position().x, float(t.slot) - 1.0f);  // tucked under its slot
        }
        for (SceneObject* p : pieces) engine.Destroy(p);
        engine.Frame();
    }
    // 49: nine tiles, the first under the left cell heading for column x, row z + 2.
    BuildCell("49", 2);
    // The reference points into the component, not into the temporary list PiecesAt returns, so it
    // stays valid here.
    const auto& tiles = PiecesAt(2, kRow)[0]->GetComponent<ExtendTile>()->tiles;
    ASSERT_EQ(tiles.size(), 9u);
    EXPECT_EQ(tiles[0].slot, 0);
    EXPECT_EQ(tiles[0].offSetX, 0);
    EXPECT_EQ(tiles[0].offSetZ, 2);
}

TEST_F(StaticTiles, TileIdsOfPiecesAlsoGetCatalogueGroundWhenAnEntryServesThem) {
    // ID 44 already builds a piece by itself. An added catalogue entry with the same ID must yield
    // ground as well, and not instead of it.
    TileSet extra;
    extra.ID = 44;
    extra.tile = {&prefabs.Get("tile.floor")};
    generator->tiles.push_back(extra);
    BuildCell("44:100");
    auto pieces = PiecesAt(1, kRow);
    ASSERT_EQ(pieces.size(), 2u);
    SceneObject* stored = generator->levelVisuals(2, kRow).Tile.Get();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->name, "tile.floor");
    EXPECT_NE(stored->GetComponent<DestroyObj>(), nullptr);
    EXPECT_EQ(generator->levelVisuals(2, kRow).Enemy->name, "gem");
}

// The landing offset a random jump pad's clip shows: "JumpXXXXX" with the 2 at position 2 - t.
int ClipOffset(const std::string& clip) { return 2 - int(clip.find('2', 4) - 4); }

TEST_F(StaticTiles, RandomJumpPadsMarkTheirLandingLaneAndKeepItOnTheTrack) {
    for (int x = 0; x < 5; ++x) {
        SCOPED_TRACE(x);
        BuildCell("41", x);
        std::set<int> drawn;
        for (int run = 0; run < 60; ++run) {
            generator->Restart();
            engine.Frame();
            auto* anim = generator->levelVisuals(VisualsColumn(x), kRow).Tile->GetComponent<AnimationGround>();
            const int t = ClipOffset(anim->animationName);
            drawn.insert(t);
            ASSERT_GE(x + t, 0);
            ASSERT_LE(x + t, 4);
            // The lane holds the offset itself as its mark, so a landing straight ahead writes 0
            // and looks like no mark.
            for (int c = 0; c < 5; ++c) EXPECT_EQ(MV::randers[c][kRow], c == x + t ? t : 0);
        }
        const auto [lo, hi] = RandomLanes::JumpRange(x);
        EXPECT_EQ(*drawn.begin(), lo);
        EXPECT_EQ(*drawn.rbegin(), hi);
    }
}

TEST_F(StaticTiles, RandomGroundShowsTheLookOfItsLanesAndARedrawReplacesTheOldMarks) {
    for (int x : {2, 0, 4}) {
        SCOPED_TRACE(x);
        // Marks are shared between builds, and the edge columns could otherwise show those of
        // column 2.
        for (auto& column : MV::randers) column.fill(0);
        BuildCell("56", x);
        std::set<int> looks;
        for (int run = 0; run < 40; ++run) {
            generator->Restart();
            engine.Frame();
            SceneObject* piece = generator->levelVisuals(VisualsColumn(x), kRow).Tile.Get();
            ASSERT_NE(piece, nullptr);
            auto* holder = piece->GetComponent<RandomDikuai>();
            const int n = holder->look;
            looks.insert(n);
            // Clip numbers run three ahead of the look: look 1 plays d4 and look 5 plays d8.
            EXPECT_EQ(piece->GetComponent<Animation>()->animationName, "Take 001_d" + std::to_string(n + 3));
            EXPECT_FLOAT_EQ(piece->GetComponent<Animation>()->startPosition, kRow);
            const Ref<SceneObject>* shown[] = {&holder->dikuai1, &holder->dikuai2, &holder->dikuai3, &holder->dikuai4, &holder->dikuai5};
            for (int k = 1; k <= 5; ++k) EXPECT_EQ((*shown[k - 1])->activeSelf(), k == n);
            for (int row = 0; row < 5; ++row)
                for (int c = 0; c < 5; ++c) {
                    // The pattern is five lanes wide and centred on the piece. At x = 0, bits 0
                    // and 1 fall on columns -2 and -1 and are skipped; bit 2 is column 0.
                    const int column = x - 2 + c;
                    if (column < 0 || column > 4) continue;
                    const bool solid = RandomLanes::GroundPatternRow(n, row) & (1 << c);
                    // Empty lanes are checked for 0 as well, so marks of the look drawn before
                    // must be gone.
                    EXPECT_EQ(MV::randers[column][kRow + row], solid ? 1 : 0) << "look " << n << " row " << row << " col " << c;
                }
        }
        EXPECT_EQ(looks.size(), 5u);
    }
}

TEST_F(StaticTiles, RandomPiecesSharingRowsKeepEachOthersMarks) {
    // Each random piece writes only its own lanes, in the order the pieces are built, and a
    // redraw after a restart replaces only what it wrote: the marks always match the pieces shown.
    enum Kind { kPad, kGround, kObstacle };
    struct Piece {
        Kind kind;
        int x, z;
    };
    struct Case {
        const char* name;
        std::vector<Piece> pieces;  // in building order
    };
    // A ground piece in row 3 covers rows 3 to 7, so the later piece in row 5 writes into its
    // area.
    const Case cases[] = {
        {"a jump pad, then ground in its row", {{kPad, 0, kRow}, {kGround, 2, kRow}}},
        {"ground, then a jump pad in one of its rows", {{kGround, 2, kRow - 2}, {kPad, 4, kRow}}},
        {"ground, then a random obstacle in one of its rows", {{kGround, 2, kRow - 2}, {kObstacle, 3, kRow}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& column : MV::randers) column.fill(0);
        std::array<std::array<std::string, 5>, 12> grid;
        for (auto& row : grid) row.fill("0");
        // The text grid is indexed row first, while MV::randers and `expected` go column first.
        for (const Piece& p : c.pieces) grid[size_t(p.z)][size_t(p.x)] = p.kind == kPad ? "41" : p.kind == kGround ? "56" : "1:247";
        std::string text;
        for (const auto& row : grid) text += (text.empty() ? "" : "\n") + row[0] + "," + row[1] + "," + row[2] + "," + row[3] + "," + row[4];
        Start(text);
        std::set<std::vector<int>> seen;
        for (int run = 0; run < 30; ++run) {
            if (run) {
                generator->Restart();
                engine.Frame();
            }
            std::array<std::array<int, 12>, 5> expected{};
            // The order matters: where two pieces mark the same lane, the later one wins.
            for (const Piece& p : c.pieces) {
                const Storage& cell = generator->levelVisuals(VisualsColumn(p.x), p.z);
                if (p.kind == kPad) {
                    const int t = ClipOffset(cell.Tile->GetComponent<AnimationGround>()->animationName);
                    // A pad writes its offset even when that is 0, so it can wipe a solid mark of
                    // the ground built before it.
                    expected[size_t(p.x + t)][size_t(p.z)] = t;
                } else if (p.kind == kGround) {
                    const int n = cell.Tile->GetComponent<RandomDikuai>()->look;
                    for (int row = 0; row < 5; ++row)
                        for (int k = 0; k < 5; ++k)
                            if (RandomLanes::GroundPatternRow(n, row) & (1 << k)) {
                                const int column = p.x - 2 + k;
                                // Only solid lanes are written, so a mark set earlier in an empty
                                // lane of the pattern stays.
                                if (column >= 0 && column < 5) expected[size_t(column)][size_t(p.z + row)] = kSolidLane;
                            }
                } else {
                    const int r = std::stoi(cell.Enemy->GetComponent<Animation>()->animationName);
                    for (int lane : RandomLanes::ObstacleLanes(r))
                        if (p.x + lane >= 0 && p.x + lane < 5) expected[size_t(p.x + lane)][size_t(p.z)] = kDeadlyLane;
                }
            }
            std::vector<int> marks;
            for (int r = 0; r < 12; ++r)
                for (int col = 0; col < 5; ++col) {
                    EXPECT_EQ(MV::randers[size_t(col)][size_t(r)], expected[size_t(col)][size_t(r)])
                        << "run " << run << ", column " << col << ", row " << r;
                    marks.push_back(expected[size_t(col)][size_t(r)]);
                }
            seen.insert(marks);
        }
        // Agreement would mean little if each run drew the same pieces; more than three different
        // sets of marks show that the draws vary.
        EXPECT_GT(seen.size(), 3u) << "several draws seen";
    }
}

}  // namespace
