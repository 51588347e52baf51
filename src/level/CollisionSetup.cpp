/*
 * Turns JSON text into collision tables, checking types and ranges on the way. Parse hands the
 * parsed root to FromJson, which reads the ID list itself and both template lists through
 * ReadSetups, which in turn calls ReadBlock for the blocks. A `where` text is passed down and
 * extended at each level so that an error names its entry. A failed check throws through Fail, so
 * the caller gets complete tables or none.
 */
#include "level/CollisionSetup.h"

#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace velvane {

namespace {

using nlohmann::json;

// A block without its type gives, for example: collision set-up collisionBlock[0].block[2]:
// "collisionType" is missing.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw CollisionSetupError("collision set-up " + where + ": " + what);
}

// An integer within [lo, hi]. nlohmann would silently narrow 300 to a byte, so the range is
// checked here.
std::int64_t IntValue(const json& v, std::int64_t lo, std::int64_t hi, const std::string& where,
                      const std::string& label) {
    // A number written with a fraction, even 3.0, is stored as floating point and is refused here.
    if (!v.is_number_integer()) Fail(where, label + "is not an integer");
    std::int64_t value = 0;
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        // A large unsigned value may not fit a signed 64-bit integer, so anything above `hi`
        // becomes hi + 1 and fails the test below: with a limit of 255, 300 becomes 256. The
        // message prints the JSON value itself and still says 300. `hi` must not be negative, or
        // the cast would turn it into a huge limit.
        value = u > static_cast<std::uint64_t>(hi) ? hi + 1 : static_cast<std::int64_t>(u);
    } else {
        value = v.get<std::int64_t>();
    }
    if (value < lo || value > hi)
        Fail(where, label + v.dump() + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
    return value;
}

// An integer field of an object; absent gives `fallback`, or fails when there is none.
std::int64_t IntField(const json& object, const char* key, std::int64_t lo, std::int64_t hi,
                      const std::string& where, std::optional<std::int64_t> fallback) {
    // The label ends in a space because messages are joined straight onto it; list items, which
    // have no key, pass an empty label.
    std::string label = std::string("\"") + key + "\" ";
    auto it = object.find(key);
    if (it == object.end()) {
        if (!fallback) Fail(where, label + "is missing");
        return *fallback;
    }
    return IntValue(*it, lo, hi, where, label);
}

// These limits are those of the 32-bit fields, so the casts made after the check lose nothing.
constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();

const json& ArrayField(const json& object, const char* key, const std::string& where) {
    // Static because a reference is returned and must outlive the call.
    static const json empty = json::array();
    auto it = object.find(key);
    if (it == object.end()) return empty;
    if (!it->is_array()) Fail(where, std::string("\"") + key + "\" is not a list");
    return *it;
}

CollisionBlock ReadBlock(const json& j, const std::string& where) {
    if (!j.is_object()) Fail(where, "is not an object");
    CollisionBlock b;
    b.x = static_cast<std::int32_t>(IntField(j, "x", kIntMin, kIntMax, where, 0));
    b.z = static_cast<std::int32_t>(IntField(j, "z", kIntMin, kIntMax, where, 0));
    b.yLayer = static_cast<std::int32_t>(IntField(j, "yLayer", 0, 2, where, 0));
    b.collisionType = static_cast<std::uint8_t>(IntField(j, "collisionType", 0, 255, where, std::nullopt));
    return b;
}

std::vector<CollisionSetup> ReadSetups(const json& root, const char* key) {
    std::vector<CollisionSetup> setups;
    const json& list = ArrayField(root, key, "tables");
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string where = std::string(key) + "[" + std::to_string(i) + "]";
        const json& j = list[i];
        if (!j.is_object()) Fail(where, "is not an object");
        CollisionSetup s;
        s.ID = static_cast<std::int32_t>(IntField(j, "ID", kIntMin, kIntMax, where, 0));
        if (auto it = j.find("ground"); it != j.end()) {
            if (!it->is_boolean()) Fail(where, "\"ground\" is not true or false");
            s.ground = it->get<bool>();
        }
        const json& blocks = ArrayField(j, "block", where);
        for (std::size_t k = 0; k < blocks.size(); ++k)
            s.block.push_back(ReadBlock(blocks[k], where + ".block[" + std::to_string(k) + "]"));
        // Entries keep the order of the JSON list, which matters for object templates because they
        // are chosen by position.
        setups.push_back(std::move(s));
    }
    return setups;
}

}  // namespace

CollisionTables CollisionTables::FromJson(const json& root) {
    // Without this check a root such as [1, 2] would pass as tables with every list missing, since
    // find on a value that is not an object gives end().
    if (!root.is_object()) Fail("tables", "the JSON text is not an object");
    CollisionTables tables;
    const json& ids = ArrayField(root, "ids", "tables");
    for (std::size_t i = 0; i < ids.size(); ++i) {
        std::string where = "ids[" + std::to_string(i) + "]";
        tables.ids.push_back(static_cast<std::int32_t>(IntValue(ids[i], kIntMin, kIntMax, where, "")));
    }
    tables.groundedCollisionBlock = ReadSetups(root, "groundedCollisionBlock");
    tables.collisionBlock = ReadSetups(root, "collisionBlock");
    return tables;
}

CollisionTables CollisionTables::Parse(std::string_view jsonText) {
    // The last argument turns parse exceptions off. Bad text comes back as a discarded value
    // instead, and so is reported as a CollisionSetupError like other faults in the tables.
    json root = json::parse(jsonText, nullptr, false);
    if (root.is_discarded()) Fail("tables", "the text is not valid JSON");
    return FromJson(root);
}

}  // namespace velvane
