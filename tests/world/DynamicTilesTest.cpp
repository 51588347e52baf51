// Tile groups: row groups laid out for sliding or leaning, and connected groups built whole
// from their first cell.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "objects/Leaning.h"
#include "objects/Sliding.h"
#include "platform/MeshRenderer.h"
#include "world/ManagerDynamicGroups.h"
#include "world/DestroyObj.h"

using namespace velvane;
using velvane::test::DataText;

namespace {

// The row that the tests look at. BuildRow and the longer level texts put five rows of holes, 0 to
// 4, before it, so the two must change together.
constexpr int kRow = 5;

class DynamicTiles : public velvane::test::WorldFixture {
protected:
    /// A level of holes with `row` as row 5 (and `more` rows after it).
    void BuildRow(const std::string& row, std::initializer_list<std::string> more = {}) {
        // Rows 0 to 4 are holes, row lands on index 5, the rows of more follow from 6 on, and a
        // last row of holes closes the level so that no group touches its end.
        std::string text = DataText({"0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", row});
        for (const std::string& r : more) text += "\n" + DataText({r});
        text += "\n" + DataText({"0 0 0 0 0"});
        Start(text);
    }
    template <typename T>
    std::vector<SceneObject*> Roots() const {
        std::vector<SceneObject*> out;
        // Looks at direct children alone, so a component sitting deeper, on a tile for example, is
        // not taken for a group root.
        for (SceneObject* c : generatorObject->children())
            if (c->GetComponent<T>()) out.push_back(c);
        return out;
    }
    static std::vector<float> ChildXs(const SceneObject& root) {
        std::vector<float> xs;
        for (SceneObject* c : root.children()) xs.push_back(c->transform.position().x);
        // Sorted because the order in which the tiles were made is not part of what the tests
        // promise.
        std::sort(xs.begin(), xs.end());
        return xs;
    }
};

// Column c normally stands at x = c - 2. In 0 5 0 5 0 the tiles of columns 1 and 3 move one column
// left, to -2 and 0, hence steps 1. In 0 0 6 0 0 the tile moves from 0 to 2 at the right edge,
// hence steps 2 with r true.
struct SlideCase {
    const char* row;
    std::vector<float> xs;
    int steps;
    bool r;
    std::vector<std::string> looks;  // template names by column order
};

// DynamicTiles already brings the gtest base class, so the parameter comes from
// WithParamInterface; TestWithParam would bring that base a second time.
class SlidingRows : public DynamicTiles, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlidingRows, AreLaidOutFromTheirEdgeWithTheirPhaseStep) {
    const SlideCase& c = GetParam();
    BuildRow(c.row);
    auto roots = Roots<Sliding>();
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(ChildXs(*roots[0]), c.xs);
    EXPECT_EQ(roots[0]->GetComponent<Sliding>()->steps, c.steps);
    EXPECT_EQ(roots[0]->GetComponent<Sliding>()->r, c.r);
    // The root stays at x 0, so the tiles' world positions compared above are also their offsets
    // within the group.
    EXPECT_EQ(roots[0]->transform.position(), glm::vec3(0, 0, kRow));
    std::vector<std::pair<float, std::string>> looks;
    for (SceneObject* t : roots[0]->children()) looks.push_back({t->transform.position().x, t->name});
    // Sorting the pairs orders the names by x, from left to right, as the expected looks are
    // written.
    std::sort(looks.begin(), looks.end());
    ASSERT_EQ(looks.size(), c.looks.size());
    for (size_t i = 0; i < looks.size(); ++i) EXPECT_EQ(looks[i].second, c.looks[i]);
}

INSTANTIATE_TEST_SUITE_P(Masks, SlidingRows,
                         ::testing::Values(SlideCase{"0 5 0 5 0", {-2, 0}, 1, false, {"ground.v14", "ground.v14"}},
                                           SlideCase{"0 0 6 0 0", {2}, 2, true, {"ground.v14"}},
                                           SlideCase{"5 5 5 0 0", {-2, -1, 0}, 0, false, {"ground.v13", "ground.v12", "ground.v13"}},
                                           SlideCase{"0 6 6 0 0", {1, 2}, 2, true, {"ground.v13", "ground.v13"}}));

TEST_F(DynamicTiles, RowGroupEndsAreTurnedTowardsTheGroup) {
    BuildRow("5 5 5 0 0");
    auto roots = Roots<Sliding>();
    ASSERT_EQ(roots.size(), 1u);
    for (SceneObject* t : roots[0]->children()) {
        const float x = t->transform.position().x;
        const float turn = x == -2 ? 270 : x == 0 ? 90 : 0;
        // A rotation and its negated quaternion are the same turn, so the sign of the dot product
        // is dropped. The limit of 0.9999 allows about 1.6 degrees.
        EXPECT_GT(std::abs(glm::dot(t->transform.rotation(), EulerToQuat({90, 0, turn}))), 0.9999f) << x;
    }
}

TEST_F(DynamicTiles, ObjectsOfARowGroupStandOnTheirTileAndRemoveItBehindTheMarker) {
    BuildRow("0 5:100 0 5 0");
    auto roots = Roots<Sliding>();
    ASSERT_EQ(roots.size(), 1u);
    // levelVisuals counts columns from 1 here, so 2 is the second column, where 5:100 stands in
    // the row.
    SceneObject* gem = generator->levelVisuals(2, kRow).Enemy.Get();
    ASSERT_NE(gem, nullptr);
    // The gem hangs under its tile and the tile under the root, so the gem moves along when the
    // group slides.
    EXPECT_EQ(gem->parent()->parent(), roots[0]);
    EXPECT_FLOAT_EQ(gem->transform.position().x, -2);  // the group starts laid out from column 0
    for (SceneObject* t : roots[0]->children()) EXPECT_NE(t->GetComponent<DestroyObj>(), nullptr);
}

// The expected x is that of the run's last tile, but at most 0: 7 7 0 0 0 ends at -1 and keeps it,
// while 0 0 0 7 7 ends at 2 and gets 0.
struct LeanCase {
    const char* row;
    std::vector<float> rootXs;
};

class LeaningRows : public DynamicTiles, public ::testing::WithParamInterface<LeanCase> {};

TEST_P(LeaningRows, GetOneRootPerRunAtItsPivot) {
    BuildRow(GetParam().row);
    std::vector<float> xs;
    for (SceneObject* root : Roots<Leaning>()) {
        xs.push_back(root->transform.position().x);
        // Each row uses a single id, so finding a 7 decides the lean of all its roots: 40 for 7
        // and -40 for 8.
        const bool kind3 = std::string(GetParam().row).find('7') != std::string::npos;
        EXPECT_FLOAT_EQ(root->GetComponent<Leaning>()->angle, kind3 ? 40 : -40);
        for (SceneObject* t : root->children()) {
            const float x = t->transform.position().x;  // tiles stay in their own columns
            EXPECT_EQ(x, std::round(x));
        }
    }
    // Sorted for the comparison, with equal values kept: 7 0 7 0 7 has three runs and must give
    // -2, 0, 0, not two entries.
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, GetParam().rootXs);
}

INSTANTIATE_TEST_SUITE_P(Runs, LeaningRows,
                         ::testing::Values(LeanCase{"7 7 0 0 0", {-1}}, LeanCase{"0 0 0 7 7", {0}}, LeanCase{"8 8 0 8 8", {-1, 0}},
                                           LeanCase{"0 8 8 8 0", {0}}, LeanCase{"7 0 7 0 7", {-2, 0, 0}}));

TEST_F(DynamicTiles, AConnectedGroupShapedLikeAUIsBuiltWholeFromItsFirstCell) {
    // The arms reach 60 rows ahead, far beyond the first 40 rows the generator builds.
    std::vector<std::string> rows;
    std::string text = DataText({"0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 12 12 12 0"});
    for (int r = 0; r < 60; ++r) text += "\n" + DataText({"0 12 0 12 0"});
    Start(text);
    auto groups = Roots<ManagerDynamicGroups>();
    ASSERT_EQ(groups.size(), 1u);
    // Three cells in the first row and two arms of 60 cells each make 123 tiles under a single
    // root.
    EXPECT_EQ(groups[0]->ChildCount(), 3u + 120u);
    // Row 65 is the last of the arms. levelVisuals counts columns from 1 and checkedTile from 0,
    // so these two lines look at the left arm and the right arm.
    EXPECT_TRUE(generator->levelVisuals(2, kRow + 60).Tile);
    EXPECT_TRUE(generator->checkedTile[3][kRow + 60]);
    // When the pacing reaches the arms' far rows, nothing is built again.
    MoveProgressTo(58);
    Frames(40);
    EXPECT_EQ(Roots<ManagerDynamicGroups>().size(), 1u);
}

TEST_F(DynamicTiles, GroupKindsMaterialsAndReferences) {
    struct Case {
        int id;
        GroupType type;
        const char* material;
    };
    for (Case c : {Case{9, GroupType::none, "groupFalling"}, Case{11, GroupType::none, "groupFalling"},
                   Case{12, GroupType::mover, "groupMover"}, Case{14, GroupType::mover, "groupMover"},
                   Case{15, GroupType::moverAuto, "groupMoverAuto"}, Case{17, GroupType::moverAuto, "groupMoverAuto"}}) {
        SCOPED_TRACE(c.id);
        // Every case builds at the same cells. If they stayed marked as taken, the next group
        // would be passed over as already built.
        for (auto& column : generator->checkedTile) column.fill(false);  // a new level: no cell taken
        for (SceneObject* o : generatorObject->children()) engine.Destroy(o);
        // The frame carries out the Destroy calls, so that the old group is gone before the new
        // one is counted.
        engine.Frame();
        const std::string id = std::to_string(c.id);
        // Two cells in row 5 and one below the first in row 6: three tiles that connect both
        // sideways and along the track.
        BuildRow("0 " + id + " " + id + " 0 0", {"0 " + id + " 0 0 0"});
        auto groups = Roots<ManagerDynamicGroups>();
        ASSERT_EQ(groups.size(), 1u);
        auto* g = groups[0]->GetComponent<ManagerDynamicGroups>();
        EXPECT_EQ(g->groupType, c.type);
        EXPECT_EQ(g->tileGenerator.Get(), generator);
        // Ids 9 and 11 must carry the second material, while the movers from 12 up must have none.
        EXPECT_EQ(g->activeMaterial, c.id <= 11 ? materials.Get("groupFallingActive") : nullptr);
        EXPECT_EQ(groups[0]->transform.position(), glm::vec3(0, 0, kRow));
        ASSERT_EQ(groups[0]->ChildCount(), 3u);
        for (SceneObject* t : groups[0]->children())
            EXPECT_EQ(t->GetComponent<MeshRenderer>()->sharedMaterial, materials.Get(c.material));
    }
}

TEST_F(DynamicTiles, NeighbouringRegionsOfDifferentBaseIdsAreTwoGroups) {
    BuildRow("12 12 13 13 0", {"12 0 13 0 0"});
    auto groups = Roots<ManagerDynamicGroups>();
    ASSERT_EQ(groups.size(), 2u);
    // Six tiles in all and three in the first group leave three for the second, so no cell is lost
    // or counted twice where 12 and 13 touch.
    EXPECT_EQ(groups[0]->ChildCount() + groups[1]->ChildCount(), 6u);
    EXPECT_EQ(groups[0]->ChildCount(), 3u);
}

TEST_F(DynamicTiles, AGroupThousandsOfRowsLongIsBuiltWithoutRunningOutOfStack) {
    std::string text;
    // One id 9 in the middle of each row makes a single connected strip of 8000 cells. A search
    // calling itself once per cell would go 8000 calls deep, which is what this level is meant to
    // catch.
    for (int r = 0; r < 8000; ++r) {
        if (r) text += '\n';
        text += r == 2 ? "1,1,9,1,1" : "0,0,9,0,0";
    }
    MV::deletePos = -100000;
    Start(text);
    auto groups = Roots<ManagerDynamicGroups>();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->ChildCount(), 8000u);
}

}  // namespace
