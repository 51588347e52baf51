/*
 * Converts a verification's outcome between the verifier's result object, the stored JSON and the
 * badge shown to the player, and holds the maker that creates verifiers. FromResult reads the
 * verifier's answer, while ToJson and FromJson form a separate round trip with keys of its own.
 * Both readers go through Field, which tolerates missing or mistyped values. Make returns null
 * until SetMaker has supplied a maker.
 */
#include "ui/LevelVerifier.h"

#include <algorithm>

namespace velvane {
namespace {

// These words are also the stored form that FromJson compares against; changing one makes entries
// already stored under it unreadable.
const char* KindName(VerifyOutcome::Kind k) {
    switch (k) {
        case VerifyOutcome::Kind::beatable: return "beatable";
        case VerifyOutcome::Kind::blocked: return "blocked";
        case VerifyOutcome::Kind::gaveUp: return "gave up";
        case VerifyOutcome::Kind::failed: break;
    }
    return "failed";
}

template <typename T>
T Field(const nlohmann::json& j, const char* key, T fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    // Must be decided at compile time, since the numeric branch would not fit a string T.
    if constexpr (std::is_same_v<T, std::string>) return it->is_string() ? it->get<std::string>() : fallback;
    else return it->is_number() ? it->get<T>() : fallback;
}

}  // namespace

VerifyOutcome VerifyOutcome::Failed(std::string error) {
    // A new outcome already has the kind `failed`, so only the text needs setting.
    VerifyOutcome o;
    o.error = std::move(error);
    return o;
}

VerifyOutcome VerifyOutcome::FromResult(const nlohmann::json& r) {
    const auto beatable = r.is_object() ? r.find("beatable") : r.end();
    // Only a boolean "beatable" makes a result; the string "true" or the number 1 is a failure.
    if (!r.is_object() || beatable == r.end() || !beatable->is_boolean()) return Failed("the verifier gave no result");
    VerifyOutcome o;
    o.seconds = Field(r, "seconds", 0.0);
    if (beatable->get<bool>()) {
        o.kind = Kind::beatable;
        return o;
    }
    // Only a search marked "proven" may call the level blocked. Any other value, or none, means
    // the search stopped without an answer.
    o.kind = Field(r, "search", std::string()) == "proven" ? Kind::blocked : Kind::gaveUp;
    o.row = Field(r, "row", 0);
    o.column = Field(r, "column", 0);
    o.reason = Field(r, "reason", std::string());
    return o;
}

std::string VerifyOutcome::Badge() const {
    switch (kind) {
        case Kind::beatable: return "Beatable";
        case Kind::blocked: return "Row " + std::to_string(row) + " cannot be passed";
        case Kind::gaveUp: return "Gave up at row " + std::to_string(row);
        case Kind::failed: break;
    }
    return "Not verified: " + error;
}

Color VerifyOutcome::BadgeColor() const {
    switch (kind) {
        case Kind::beatable: return {0.25f, 0.72f, 0.4f, 1};
        case Kind::blocked: return {0.85f, 0.28f, 0.28f, 1};
        case Kind::gaveUp: return {0.9f, 0.62f, 0.2f, 1};
        case Kind::failed: break;
    }
    return {0.45f, 0.45f, 0.52f, 1};
}

nlohmann::json VerifyOutcome::ToJson() const {
    nlohmann::json j = {{"result", KindName(kind)}, {"seconds", seconds}};
    // Row, column and reason are written only for the kinds that have them; FromJson falls back to
    // zeros and empty text for the others.
    if (kind == Kind::blocked || kind == Kind::gaveUp) {
        j["row"] = row;
        j["column"] = column;
        j["reason"] = reason;
    }
    if (kind == Kind::failed) j["error"] = error;
    return j;
}

std::optional<VerifyOutcome> VerifyOutcome::FromJson(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    const std::string result = Field(j, "result", std::string());
    VerifyOutcome o;
    for (Kind k : {Kind::beatable, Kind::blocked, Kind::gaveUp, Kind::failed})
        if (result == KindName(k)) o.kind = k;
    // An unknown word such as "maybe" matches no kind and leaves `failed`, whose name differs from
    // it, so the entry is refused. A stored "failed" passes.
    if (result != KindName(o.kind)) return std::nullopt;
    o.row = Field(j, "row", 0);
    o.column = Field(j, "column", 0);
    o.reason = Field(j, "reason", std::string());
    o.error = Field(j, "error", std::string());
    o.seconds = Field(j, "seconds", 0.0);
    return o;
}

// Row 50 of 200 gives 0.25. A finish of 0, as before any progress is known, gives 0 instead of a
// division by zero.
float VerifyProgress::Fraction() const { return finish > 0 ? std::clamp(float(row) / float(finish), 0.0f, 1.0f) : 0.0f; }

namespace LevelVerifiers {
namespace {
Maker& Current() {
    static Maker maker;
    return maker;
}
}  // namespace

void SetMaker(Maker maker) { Current() = std::move(maker); }

std::unique_ptr<LevelVerifier> Make() { return Current() ? Current()() : nullptr; }

}  // namespace LevelVerifiers
}  // namespace velvane
