/*
 * Serves settings from one in-memory JSON object that is loaded on first access. Reads and writes
 * both go through Store, and each change then rewrites the whole file through Save. Reload empties
 * the cache, so the next access loads again.
 */
#include "platform/Settings.h"

#include <nlohmann/json.hpp>

#include "platform/Files.h"
#include "platform/Log.h"

namespace velvane::Settings {
namespace {

// Empty means not loaded yet; an empty JSON object means loaded without values.
std::optional<nlohmann::json> cache;

constexpr const char* kFileName = "settings.json";

nlohmann::json& Store() {
    if (cache) return *cache;
    // Set before reading, so a missing or damaged file leaves a usable empty object and is not
    // read again on every access.
    cache = nlohmann::json::object();
    // Reading makes no data folder: only a Set writes one.
    const fs::path path = Files::ChosenDataFolder() / kFileName;
    if (!Files::Exists(path)) return *cache;
    try {
        auto parsed = nlohmann::json::parse(Files::ReadText(path));
        if (parsed.is_object()) cache = std::move(parsed);
        else Log::Warning("settings file " + path.string() + " holds no object; starting with defaults");
    } catch (const std::exception& e) {
        // A damaged settings file must not stop the game; the user's values are reset.
        Log::Warning("settings file " + path.string() + " is damaged (" + e.what() + "); starting with defaults");
    }
    return *cache;
}

void Save() {
    try {
        Files::WriteAtomic(Files::DataFolder() / kFileName, Store().dump(2));
    } catch (const std::exception& e) {
        // The changed value stays in the cache, so reads still return it after a failed save.
        Log::Error(std::string("cannot save settings: ") + e.what());
    }
}

}  // namespace

bool HasKey(std::string_view key) { return Store().contains(key); }

float GetFloat(std::string_view key, float defaultValue) {
    auto& s = Store();
    auto it = s.find(key);
    // A missing key and a value of another type both give the default, so text stored under the
    // key never reaches the number conversion.
    return it != s.end() && it->is_number() ? it->get<float>() : defaultValue;
}

std::string GetString(std::string_view key, std::string_view defaultValue) {
    auto& s = Store();
    auto it = s.find(key);
    return it != s.end() && it->is_string() ? it->get<std::string>() : std::string(defaultValue);
}

void SetFloat(std::string_view key, float value) {
    Store()[std::string(key)] = value;
    Save();
}

void SetString(std::string_view key, std::string_view value) {
    Store()[std::string(key)] = std::string(value);
    Save();
}

void DeleteKey(std::string_view key) {
    Store().erase(std::string(key));
    Save();
}

void Reload() { cache.reset(); }

}  // namespace velvane::Settings
