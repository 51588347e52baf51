#pragma once
// The collision set-up tables: which tile IDs make plain ground, and the templates that stamp
// ground and obstacle values around a cell when a level is decoded for a run. The tables are
// scene data, authored as JSON:
//
//   { "ids": [1, 5],
//     "groundedCollisionBlock": [ { "ID": 2, "ground": true,
//                                   "block": [ { "x": 0, "z": 0, "collisionType": 2 } ] } ],
//     "collisionBlock": [ { "block": [ { "x": 0, "z": 0, "yLayer": 0, "collisionType": 5 } ] } ] }
//
// Missing lists are empty; "ID", "ground", "x", "z" and "yLayer" default to 0 / false;
// "collisionType" is required.
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace velvane {

/// One stamped map cell, relative to the cell being decoded.
struct CollisionBlock {
    std::int32_t x = 0;               // column offset
    std::int32_t z = 0;               // row offset, positive = ahead
    std::int32_t yLayer = 0;          // height layer 0..2 of the obstacle map; not used for the ground map
    std::uint8_t collisionType = 0;   // the value stamped
    friend bool operator==(const CollisionBlock&, const CollisionBlock&) = default;
};

struct CollisionSetup {
    std::int32_t ID = 0;              // tile ID that selects a ground template; not read for object templates
    std::vector<CollisionBlock> block;
    bool ground = false;              // not read
    friend bool operator==(const CollisionSetup&, const CollisionSetup&) = default;
};

/// Everything the data decoder needs to fill the collision maps.
struct CollisionTables {
    std::vector<std::int32_t> ids;                        // tile IDs that make plain ground
    std::vector<CollisionSetup> groundedCollisionBlock;   // ground templates, chosen by tile ID
    std::vector<CollisionSetup> collisionBlock;           // object templates, chosen by collision number - 1
    /// The object catalogue's `collisionID` of each entry, indexed by enemyID - 1
    /// (0 = no template). Filled from the catalogue, not from the tables' JSON.
    std::vector<std::int32_t> enemyCollisionIDs;

    /// Reads "ids", "groundedCollisionBlock" and "collisionBlock" (enemyCollisionIDs stay empty).
    /// Throws CollisionSetupError naming the offending entry.
    static CollisionTables FromJson(const nlohmann::json& json);
    /// Parses a JSON text, then as FromJson.
    static CollisionTables Parse(std::string_view jsonText);
};

struct CollisionSetupError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace velvane
