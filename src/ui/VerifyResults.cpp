/*
 * Converts outcomes to and from JSON around one digest-keyed file object, which reading, writing
 * and reloading share.
 */
#include "ui/VerifyResults.h"

#include "ui/DigestFile.h"

namespace velvane::VerifyResults {
namespace {

DigestFile& File() {
    static DigestFile file("verified.json", "verification results");
    return file;
}

}  // namespace

std::optional<VerifyOutcome> Get(const std::string& digest) {
    const std::optional<nlohmann::json> kept = File().Get(digest);
    return kept ? VerifyOutcome::FromJson(*kept) : std::nullopt;
}

void Put(const std::string& digest, const VerifyOutcome& outcome) {
    // Without a digest there is no key to find the result by, so it is dropped.
    if (outcome.Lasting() && !digest.empty()) File().Put(digest, outcome.ToJson());
}

void Reload() { File().Reload(); }

}  // namespace velvane::VerifyResults
