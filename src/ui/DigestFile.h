#pragma once
// A JSON file in the data folder that keeps one object per level, keyed by the level's digest
// (level/LevelDigest.h): the player's records, the verifier's results. Read on first use (again
// after the data folder changed), written atomically after each change. A damaged file is set
// aside as "NAME.damaged.json" (never overwritten) and the file starts afresh.
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace velvane {

class DigestFile {
public:
    /// `name` is the file's name in the data folder ("records.json"); `what` names its contents
    /// in messages ("records").
    DigestFile(std::string name, std::string what);

    /// The object kept for `digest`, if any.
    std::optional<nlohmann::json> Get(const std::string& digest);
    /// Keeps `value` for `digest` and writes the file; a failed write is logged and keeps the
    /// old file.
    void Put(const std::string& digest, nlohmann::json value);
    /// Forgets what was read, so the next call reads the file again.
    void Reload() { read.reset(); }

private:
    struct Read {
        std::filesystem::path file;
        nlohmann::json entries = nlohmann::json::object();
    };
    Read& Current();
    void SetAside(const std::filesystem::path& file) const;

    std::string name, what;
    std::optional<Read> read;
};

}  // namespace velvane
