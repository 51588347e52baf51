// The generator frame: the first 40 rows at once, then at most one row per frame ahead of the
// progress marker, the end piece, the hole under the ball's first cell and restarts.
#include <gtest/gtest.h>

#include <set>

#include "WorldFixture.h"
#include "objects/Leaning.h"
#include "objects/Sliding.h"
#include "world/ManagerDynamicGroups.h"
#include "world/DestroyObj.h"

using namespace velvane;
using velvane::test::DataText;
using velvane::test::Repeat;

namespace {

class GeneratorFrame : public velvane::test::WorldFixture {
protected:
    /// Objects under the generator, not counting group roots whose tiles have all gone: the
    /// group components remove those themselves as part of their per-frame work.
    size_t LivePieces() const { return Count(*generatorObject); }

private:
    static size_t Count(const SceneObject& o) {
        size_t n = 0;
        for (SceneObject* c : o.children()) {
            if (c->destroyPending()) continue;
            const bool groupRoot =
                c->GetComponent<Sliding>() || c->GetComponent<Leaning>() || c->GetComponent<ManagerDynamicGroups>();
            if (groupRoot && c->ChildCount() == 0) continue;
            n += 1 + Count(*c);
        }
        return n;
    }
};

TEST_F(GeneratorFrame, BuildsFortyRowsAtOnceThenOneRowPerFrameAheadOfTheMarker) {
    MV::deletePos = -1000;  // the marker jumps ahead; keep what is behind it
    Start(Repeat("1 1 1 1 1", 100));
    auto rows = RowsWithTiles();
    ASSERT_EQ(rows.size(), 40u);
    EXPECT_EQ(rows.front(), 0);
    EXPECT_EQ(rows.back(), 39);
    EXPECT_EQ(generator->creationStep, 39);

    Frames(3);  // the marker stands at 0: 0 + 3 is not beyond row 39
    EXPECT_EQ(RowsWithTiles().size(), 40u);

    // Far ahead, yet only one row a frame.
    MoveProgressTo(60);
    for (int f = 1; f <= 5; ++f) {
        engine.Frame();
        EXPECT_EQ(generator->creationStep, 39 + f);
        EXPECT_EQ(PiecesInRow(39 + f), 5) << "row " << 39 + f;
    }
    EXPECT_EQ(PiecesInRow(45), 0);
}

TEST_F(GeneratorFrame, CreatesARowWhenTheMarkerPlusSpawnOffsetPassesTheLastRow) {
    Start(Repeat("1 1 1 1 1", 100));
    MoveProgressTo(36.0f);  // 36 + 3 is not beyond 39
    engine.Frame();
    EXPECT_EQ(generator->creationStep, 39);
    MoveProgressTo(36.01f);
    engine.Frame();
    EXPECT_EQ(generator->creationStep, 40);
}

TEST_F(GeneratorFrame, AHeaderLengthShorterOrLongerThanTheDataStopsAtWhicheverEndsFirst) {
    struct Case {
        int dataRows, levelLength, lastRow;
    };
    for (Case c : {Case{20, 36, 19}, Case{100, 50, 49}, Case{30, 30, 29}}) {
        SCOPED_TRACE(testing::Message() << c.dataRows << " rows, length " << c.levelLength);
        MV::deletePos = -10000;
        generator->Restart();
        engine.Frame();
        Start(Repeat("1 1 1 1 1", c.dataRows), c.levelLength);
        MoveProgressTo(1000);
        Frames(120);
        auto rows = RowsWithTiles();
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.back(), c.lastRow);
        EXPECT_EQ(int(rows.size()), c.lastRow + 1);
    }
}

TEST_F(GeneratorFrame, TheBallsFirstCellNeverStartsOverAHole) {
    struct Case {
        const char* row2;
        int expectedId;
    };
    for (Case c : {Case{"0 0 0 0 0", 1}, Case{"0 0 4 0 0", 4}}) {
        std::string text = DataText({"1 1 1 1 1", "1 1 1 1 1", c.row2, "1 1 1 1 1"});
        Start(text);
        const dataCapsule* cell = generator->levelMemory.Cell(2, 2);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->ID, c.expectedId);
        EXPECT_TRUE(generator->levelVisuals(3, 2).Tile);
        EXPECT_FALSE(generator->levelVisuals(2, 2).Tile);  // the other holes stay
    }
    // An empty row 2 (a line without cells) gets its tile too.
    Start("1,1,1,1,1\n1,1,1,1,1\n\n1,1,1,1,1");
    ASSERT_NE(generator->levelMemory.Cell(2, 2), nullptr);
    EXPECT_EQ(generator->levelMemory.Cell(2, 2)->ID, 1);
}

TEST_F(GeneratorFrame, ATestRunFromRow100CreatesRows100To139AndGoesOnFromThere) {
    MV::startPos = 100.4f;
    Start(Repeat("1 1 1 1 1", 300));
    auto rows = RowsWithTiles();
    ASSERT_EQ(rows.size(), 40u);
    EXPECT_EQ(rows.front(), 100);
    EXPECT_EQ(rows.back(), 139);
    MoveProgressTo(137);
    engine.Frame();
    EXPECT_EQ(PiecesInRow(140), 5);
}

TEST_F(GeneratorFrame, WithTwoEndTemplatesOnlyTheFirstIsPlacedAtTheLevelsEnd) {
    generator->ends = {catalogue.ends[0], catalogue.ends[1]};
    for (int run = 0; run < 20; ++run) {
        Start(Repeat("1 1 1 1 1", 10), 10);
        engine.Frame();
        auto firsts = Named(catalogue.ends[0]->name);
        ASSERT_EQ(firsts.size(), 1u);
        EXPECT_FLOAT_EQ(firsts[0]->transform.position().z, 10);
        EXPECT_TRUE(Named(catalogue.ends[1]->name).empty());
        generator->Restart();
        engine.Frame();
        EXPECT_EQ(Named(catalogue.ends[0]->name).size(), 1u);
        for (SceneObject* c : generatorObject->children()) engine.Destroy(c);
        engine.Frame();
    }
}

TEST_F(GeneratorFrame, NothingIsCreatedWhileTheRunIsLost) {
    Start(Repeat("1 1 1 1 1", 100));
    MoveProgressTo(60);
    MV::loose = true;
    Frames(5);
    EXPECT_EQ(generator->creationStep, 39);
    MV::loose = false;
    engine.Frame();
    EXPECT_EQ(generator->creationStep, 40);
}

TEST_F(GeneratorFrame, RestartLeavesNoPieceOfThePreviousRunAndBuildsTheSameRowsAgain) {
    Start(DataText({"1 1 1 1 1", "1 1:100 1 1 1", "1 1 1 1 1", "9 9 1 12 12", "1 1 41 1 1", "5 5 0 6 6", "1 1 1 1 1"}) + "\n" +
          Repeat("1 1 1 1 1", 60));
    Frames(10);
    std::vector<Ref<SceneObject>> old;
    for (SceneObject* c : generatorObject->children()) old.emplace_back(c);
    const auto rowsBefore = RowsWithTiles();

    generator->Restart();
    engine.Frame();  // destruction happens at the end of the frame
    for (const Ref<SceneObject>& o : old) EXPECT_FALSE(o) << "a piece of the previous run is left";
    EXPECT_EQ(RowsWithTiles(), rowsBefore);
    EXPECT_EQ(generator->creationStep, 39);
    EXPECT_EQ(generatorObject->ChildCount(), old.size());
    EXPECT_TRUE(generator->levelVisuals(2, 1).Enemy);  // the gem again
    EXPECT_TRUE(generator->checkedTile[0][3]);          // groups taken again
}

TEST_F(GeneratorFrame, EveryPieceRemovesItselfBehindTheMarkerAndTheCountStaysBounded) {
    // A long level with every kind of row; the live objects depend on the rows ahead, not the length.
    std::string text;
    const char* kinds[] = {"1 1 1 1 1",    "1 1:1 1 1:100 1", "2 2 2 2 2",   "4 0 3 0 4", "1 18 19 20 1", "5 5 0 7 7",
                           "1 1:122 41 1 1", "9 9 1 12 15",    "29 42 0 46 52", "1 1 1 1 1", "0 0 56 0 0"};
    for (int r = 0; r < 2000; ++r) {
        if (r) text += '\n';
        text += DataText({kinds[r % 11]});
    }
    Start(text);
    const size_t afterStart = LivePieces();
    const size_t objectsAfterStart = engine.ObjectCount();
    size_t most = 0, mostObjects = 0;
    for (float z = 0; z < 2000; z += 0.2f) {
        MoveProgressTo(z);
        engine.Frame();
        most = std::max(most, LivePieces());
        mostObjects = std::max(mostObjects, engine.ObjectCount());
    }
    // Everything in the scene, group roots included: emptied groups remove themselves too.
    EXPECT_LE(mostObjects, objectsAfterStart + objectsAfterStart / 4);
    // The first 40 rows are the most there ever are: behind the marker pieces go as fast as
    // new rows come, whatever the level's length.
    EXPECT_LE(most, afterStart + afterStart / 4);
    EXPECT_LT(LivePieces(), afterStart / 2);
    EXPECT_EQ(generator->creationStep, 1999);
}

TEST_F(GeneratorFrame, NothingIsRemovedAfterALossOrAWin) {
    Start(Repeat("1 1 1 1 1", 100));
    for (bool* flag : {&MV::loose, &MV::win}) {
        *flag = true;
        MoveProgressTo(20);
        Frames(2);
        EXPECT_TRUE(generator->levelVisuals(1, 0).Tile) << (flag == &MV::loose ? "lost" : "won");
        *flag = false;
        MoveProgressTo(0);
    }
    MoveProgressTo(20);
    Frames(2);
    EXPECT_FALSE(generator->levelVisuals(1, 0).Tile);
}

}  // namespace
