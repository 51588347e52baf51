#pragma once
// Tracks for the verifier's tests, written as rows of data text and decoded as a run decodes
// them, with a small set of collision tables: tiles 1 and 2 floor, 4 the floor tile's floor,
// 39 jump pad, 9 falling group;
// object 1 a solid block, 35 a high bar (high air), 100 a gem. Other IDs stamp nothing.
#include <map>
#include <string>
#include <utility>

#include "level/LevelData.h"
#include "level/TrackFacts.h"

namespace velvane::testutil {

inline CollisionTables TestTables() {
    CollisionTables t;
    t.ids = {1, 2};
    t.groundedCollisionBlock = {{4, {{0, 0, 0, 5}}, true}, {39, {{0, 0, 0, 2}}, true}, {9, {{0, 0, 0, 4}}, true}};
    t.collisionBlock = {{0, {{0, 0, 0, 5}}, false}, {0, {{0, 0, 0, 20}}, false}, {0, {{0, 0, 2, 5}}, false}};
    t.enemyCollisionIDs.assign(100, 0);
    t.enemyCollisionIDs[1 - 1] = 1;
    t.enemyCollisionIDs[100 - 1] = 2;
    t.enemyCollisionIDs[35 - 1] = 3;
    return t;
}

/// `rows` rows of plain ground, those in `special` written otherwise; the ball starts at z = 2
/// and wins at the last row, at 8 rows a second and 60 frames.
inline TrackFacts TrackOf(int rows, const std::map<int, std::string>& special = {}) {
    std::string text;
    for (int r = 0; r < rows; ++r) {
        auto it = special.find(r);
        text += (r ? "\n" : "") + (it == special.end() ? std::string("1,1,1,1,1") : it->second);
    }
    LevelData::Decoded decoded = LevelData::Decode(text, TestTables());
    TrackFacts f;
    f.grid = std::move(decoded.levelMemory);
    f.ground = std::move(decoded.ground);
    f.obstacles = std::move(decoded.obstacles);
    f.startZ = 2;
    f.finishZ = float(rows - 1);
    return f;
}

/// The same row for rows `from` to `to`.
inline std::map<int, std::string> Rows(int from, int to, const std::string& row, std::map<int, std::string> more = {}) {
    for (int r = from; r <= to; ++r) more.emplace(r, row);
    return more;
}

}  // namespace velvane::testutil
