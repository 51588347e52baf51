/*
 * Keeps a JSON object in memory as the working copy of a file, so lookups touch the disk only when
 * nothing has been read for the current path. Get and Put both go through Current, which loads the
 * file or starts with an empty object.
 */
#include "ui/DigestFile.h"

#include <stdexcept>

#include "platform/Files.h"
#include "platform/Log.h"

namespace velvane {

DigestFile::DigestFile(std::string name, std::string what) : name(std::move(name)), what(std::move(what)) {}

void DigestFile::SetAside(const fs::path& file) const {
    const std::string stem = file.stem().string();
    fs::path aside = file.parent_path() / (stem + ".damaged.json");
    // If records.json is damaged and records.damaged.json is taken, records.damaged.2.json is
    // tried next, then 3, until a name is free.
    for (int n = 2; Files::Exists(aside); ++n) aside = file.parent_path() / (stem + ".damaged." + std::to_string(n) + ".json");
    try {
        Files::Rename(file, aside);
        Log::Warning("the " + what + " file was damaged; it is kept as " + aside.string() + " and the " + what +
                     " start afresh");
    } catch (const std::exception& e) {
        Log::Error("the " + what + " file is damaged and cannot be set aside: " + e.what());
    }
}

DigestFile::Read& DigestFile::Current() {
    const fs::path file = Files::DataFolder() / name;
    // The path is worked out anew on each call, so a changed data folder no longer matches and
    // forces a fresh read.
    if (read && read->file == file) return *read;
    read = Read{file, nlohmann::json::object()};  // not emplace(): clang 14 decides inside the class that a nested type with member initialisers cannot be made without arguments
    if (!Files::Exists(file)) return *read;
    try {
        nlohmann::json parsed = nlohmann::json::parse(Files::ReadText(file));
        if (!parsed.is_object()) throw std::runtime_error("it holds no object");
        read->entries = std::move(parsed);
    } catch (const std::exception&) {
        // The entries are still the empty object here, because they are replaced only after
        // parsing and the object check succeed.
        SetAside(file);
    }
    return *read;
}

std::optional<nlohmann::json> DigestFile::Get(const std::string& digest) {
    const nlohmann::json& all = Current().entries;
    auto it = all.find(digest);
    if (it == all.end() || !it->is_object()) return std::nullopt;
    return *it;
}

void DigestFile::Put(const std::string& digest, nlohmann::json value) {
    Read& r = Current();
    // Memory changes before the write, so the value can be read back even when saving fails.
    r.entries[digest] = std::move(value);
    try {
        Files::WriteAtomic(r.file, r.entries.dump(1));
    } catch (const std::exception& e) {
        Log::Error("cannot save the " + what + ": " + e.what());
    }
}

}  // namespace velvane
