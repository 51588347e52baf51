#include "level/TrackCodes.h"

#include <gtest/gtest.h>

#include "level/LevelData.h"

namespace velvane {
namespace {

// Every grid agrees on where a track column is: going from the column to world x and on to a
// grid lands where the column helpers put it, and each way back returns the column. Margin
// columns are included: objects beside the track use them.
TEST(TrackCodes, TheColumnSystemsAgreeBothWays) {
    for (int c = -kObstacleMargin; c < LevelMemory::columns + kObstacleMargin; ++c) {
        const float x = WorldX(c);
        EXPECT_EQ(TrackColumnOfX(x), float(c)) << c;
        EXPECT_EQ(GroundColumnOfX(x), float(GroundColumn(c))) << c;
        EXPECT_EQ(ObstacleColumnOfX(x), float(ObstacleColumn(c))) << c;
        EXPECT_EQ(TrackColumnOfGround(GroundColumn(c)), c) << c;
        EXPECT_EQ(TrackColumnOfObstacle(ObstacleColumn(c)), c) << c;
        EXPECT_EQ(ObstacleColumnOfVisuals(VisualsColumn(c)), ObstacleColumn(c)) << c;
        EXPECT_EQ(ObstacleColumnOfGround(GroundColumn(c)), ObstacleColumn(c)) << c;
        EXPECT_EQ(VisualsColumnOfObstacle(ObstacleColumn(c)), VisualsColumn(c)) << c;
    }
}

}  // namespace
}  // namespace velvane
