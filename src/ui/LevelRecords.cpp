/*
 * Turns records into display texts and moves them between LevelRecord and JSON entries keyed by
 * digest. Get and Put share one DigestFile, made on first use, and Reload acts on that same
 * object.
 */
#include "ui/LevelRecords.h"

#include <algorithm>
#include <cmath>

#include "ui/DigestFile.h"

namespace velvane {
namespace {

// Negative input shows as 0%, and 37.9 shows as 37%.
std::string WholePercent(float percent) { return std::to_string(int(std::floor(std::max(0.0f, percent)))) + "%"; }

}  // namespace

bool LevelRecord::BeatenBy(float percent, int runGems, int runCrowns) const {
    // Each later figure counts only when the earlier ones are exactly equal; a run equal in all
    // three doesn't beat the record.
    if (percent != bestPercent) return percent > bestPercent;
    if (runCrowns != crowns) return runCrowns > crowns;
    return runGems > gems;
}

std::string LevelRecord::BestText() const { return "Best " + WholePercent(bestPercent); }

std::string LevelRecord::AttemptsText() const {
    return std::to_string(attempts) + (attempts == 1 ? " attempt" : " attempts");
}

std::string LevelRecord::PracticeText() const { return practiceBest > 0 ? "practice best " + WholePercent(practiceBest) : ""; }

namespace LevelRecords {
namespace {

DigestFile& File() {
    static DigestFile file("records.json", "records");
    return file;
}

template <typename T>
T Read(const nlohmann::json& j, const char* key, T fallback) {
    auto it = j.find(key);
    // A missing key or a value of another type yields the fallback, so one bad field doesn't spoil
    // the rest of the record.
    return it != j.end() && it->is_number() ? it->get<T>() : fallback;
}

}  // namespace

LevelRecord Get(const std::string& digest) {
    LevelRecord r;
    const std::optional<nlohmann::json> kept = File().Get(digest);
    if (!kept) return r;
    r.attempts = std::max(0, Read(*kept, "attempts", 0));
    r.bestPercent = Read(*kept, "best", 0.0f);
    r.gems = Read(*kept, "gems", 0);
    r.crowns = Read(*kept, "crowns", 0);
    r.practiceBest = Read(*kept, "practiceBest", 0.0f);
    return r;
}

void Put(const std::string& digest, const LevelRecord& r) {
    nlohmann::json j = {{"attempts", r.attempts}, {"best", r.bestPercent}, {"gems", r.gems}, {"crowns", r.crowns}};
    // Left out at zero; Get then reads the missing key back as 0.
    if (r.practiceBest > 0) j["practiceBest"] = r.practiceBest;
    File().Put(digest, std::move(j));
}

void Reload() { File().Reload(); }

}  // namespace LevelRecords
}  // namespace velvane
