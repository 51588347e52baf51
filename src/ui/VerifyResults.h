#pragma once
// What the verifier found for each level, beside the records: "verified.json" in the data
// folder, keyed by the level's digest (level/LevelDigest.h), so a result holds for the level
// as it was verified and any edit leaves the level unverified. Written atomically.
#include <optional>
#include <string>

#include "ui/LevelVerifier.h"

namespace velvane::VerifyResults {

/// The result kept for a level, if any.
std::optional<VerifyOutcome> Get(const std::string& digest);
/// Keeps a result (only lasting ones: a failure to verify says nothing of the level).
void Put(const std::string& digest, const VerifyOutcome& outcome);
/// Forgets what was read, so the next call reads the file again.
void Reload();

}  // namespace velvane::VerifyResults
