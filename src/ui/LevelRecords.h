#pragma once
// The player's records, one per level: attempts, the best run's percentage, gems and crowns, and
// the best percentage of practice runs, which never counts as the best. Kept in "records.json"
// in the data folder, keyed by the level's digest (level/LevelDigest.h), written atomically after
// each change. A damaged file is set aside as "records.damaged.json" (never overwritten) and the
// records start afresh.
#include <cstdint>
#include <string>

namespace velvane {

struct LevelRecord {
    int attempts = 0;
    float bestPercent = 0;
    int gems = 0;
    int crowns = 0;
    float practiceBest = 0;  // the furthest percentage of practice runs

    /// Whether a run with these figures beats this record: a higher percentage, or the same with
    /// more crowns, or the same crowns with more gems.
    bool BeatenBy(float percent, int runGems, int runCrowns) const;
    /// "Best 37%" (whole percent, rounded down so 99.6 is no 100).
    std::string BestText() const;
    /// "1 attempt", "12 attempts".
    std::string AttemptsText() const;
    /// "practice best 80%" (rounded down likewise); empty before any practice run got anywhere.
    std::string PracticeText() const;
};

namespace LevelRecords {

/// The record of a level (a fresh one when it has none).
LevelRecord Get(const std::string& digest);
/// Stores a record; a failed write is logged and keeps the old file.
void Put(const std::string& digest, const LevelRecord& record);
/// Forgets what was read, so the next call reads the file again (after a data-folder change).
void Reload();

}  // namespace LevelRecords
}  // namespace velvane
