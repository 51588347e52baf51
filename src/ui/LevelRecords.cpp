#include "ui/LevelRecords.h"

#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/Files.h"
#include "platform/Log.h"

namespace velvane {

bool LevelRecord::BeatenBy(float percent, int runGems, int runCrowns) const {
    if (percent != bestPercent) return percent > bestPercent;
    if (runCrowns != crowns) return runCrowns > crowns;
    return runGems > gems;
}

std::string LevelRecord::BestText() const {
    return "Best " + std::to_string(int(std::floor(std::max(0.0f, bestPercent)))) + "%";
}

std::string LevelRecord::AttemptsText() const {
    return std::to_string(attempts) + (attempts == 1 ? " attempt" : " attempts");
}

namespace LevelRecords {
namespace {

struct Store {
    fs::path file;
    nlohmann::json records = nlohmann::json::object();
};
std::optional<Store> store;

fs::path FilePath() { return Files::DataFolder() / "records.json"; }

/// Moves a damaged file out of the way under a name no file has yet.
void SetAside(const fs::path& file) {
    fs::path aside = file.parent_path() / "records.damaged.json";
    for (int n = 2; Files::Exists(aside); ++n) aside = file.parent_path() / ("records.damaged." + std::to_string(n) + ".json");
    try {
        Files::Rename(file, aside);
        Log::Warning("the records file was damaged; it is kept as " + aside.string() + " and the records start afresh");
    } catch (const std::exception& e) {
        Log::Error(std::string("the records file is damaged and cannot be set aside: ") + e.what());
    }
}

Store& Current() {
    const fs::path file = FilePath();
    if (store && store->file == file) return *store;
    store.emplace();
    store->file = file;
    if (!Files::Exists(file)) return *store;
    try {
        nlohmann::json parsed = nlohmann::json::parse(Files::ReadText(file));
        if (!parsed.is_object()) throw std::runtime_error("it holds no object");
        store->records = std::move(parsed);
    } catch (const std::exception&) {
        SetAside(file);
    }
    return *store;
}

template <typename T>
T Read(const nlohmann::json& j, const char* key, T fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<T>() : fallback;
}

}  // namespace

LevelRecord Get(const std::string& digest) {
    const nlohmann::json& all = Current().records;
    auto it = all.find(digest);
    LevelRecord r;
    if (it == all.end() || !it->is_object()) return r;
    r.attempts = std::max(0, Read(*it, "attempts", 0));
    r.bestPercent = Read(*it, "best", 0.0f);
    r.gems = Read(*it, "gems", 0);
    r.crowns = Read(*it, "crowns", 0);
    return r;
}

void Put(const std::string& digest, const LevelRecord& r) {
    Store& s = Current();
    s.records[digest] = {{"attempts", r.attempts}, {"best", r.bestPercent}, {"gems", r.gems}, {"crowns", r.crowns}};
    try {
        Files::WriteAtomic(s.file, s.records.dump(1));
    } catch (const std::exception& e) {
        Log::Error(std::string("cannot save the records: ") + e.what());
    }
}

void Reload() { store.reset(); }

}  // namespace LevelRecords
}  // namespace velvane
