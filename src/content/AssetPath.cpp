/*
 * Finds the assets folder and reads files from it. The folder is worked out afresh for every file,
 * so a changed environment variable takes effect at the next read. ReadJson parses anew on each
 * call, while SharedJson compares the file's text with the one it parsed last and hands out the
 * same document while they match.
 */
#include "content/AssetPath.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/Host.h"

#ifndef VELVANE_ASSETS
// Used when the build names no folder; being relative, it depends on the working directory.
#define VELVANE_ASSETS "assets"
#endif
#ifndef VELVANE_INSTALLED_ASSETS
#define VELVANE_INSTALLED_ASSETS "../share/velvane"
#endif

namespace velvane::AssetPath {
namespace {

namespace fs = std::filesystem;

bool IsFolder(const fs::path& p) {
    // With an error code, is_directory reports a path it cannot examine as no folder instead of
    // throwing.
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the asset " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

nlohmann::json Parse(const std::string& text, const std::string& path) {
    // Parsing without exceptions yields a discarded value on bad input, so the error thrown here
    // can name the file.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) throw std::runtime_error("the asset " + path + " is not valid JSON");
    return j;
}

}  // namespace

std::string FolderFor(const std::string& programFolder) {
    // A variable set to the empty string counts as unset. Any other value is returned without
    // checking that the folder exists.
    if (const char* env = std::getenv("VELVANE_ASSETS_DIR"); env && *env) return env;
    if (!programFolder.empty()) {
        const fs::path exe = programFolder;
        // The first existing folder wins. From /opt/velvane/bin, "../share/velvane" is tidied to
        // /opt/velvane/share/velvane.
        for (const fs::path& beside : {fs::path(VELVANE_INSTALLED_ASSETS), fs::path("assets"), fs::path("../assets")})
            if (IsFolder(exe / beside)) return (exe / beside).lexically_normal().string();
    }
    return VELVANE_ASSETS;
}

std::string Folder() { return FolderFor(Host::ProgramFolder().string()); }

std::string File(std::string_view name) { return (fs::path(Folder()) / fs::path(name)).string(); }

nlohmann::json ReadJson(std::string_view name) {
    const std::string path = File(name);
    return Parse(ReadText(path), path);
}

std::shared_ptr<const nlohmann::json> SharedJson(std::string_view name) {
    struct Parsed {
        std::string text;
        std::shared_ptr<const nlohmann::json> json;
    };
    // Shared by all callers without a lock, hence the rule that calls come from the main thread
    // only.
    static std::map<std::string, Parsed> parsed;  // by path
    const std::string path = File(name);
    std::string text = ReadText(path);
    Parsed& entry = parsed[path];
    if (!entry.json || entry.text != text) {
        // Parse runs before the entry changes, so a file that has become invalid throws and leaves
        // the last good document and text together. Replacing the pointer gives AssetCache its
        // sign to rebuild, while earlier holders keep their old document.
        entry.json = std::make_shared<const nlohmann::json>(Parse(text, path));
        entry.text = std::move(text);
    }
    return entry.json;
}

}  // namespace velvane::AssetPath
