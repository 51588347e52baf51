#pragma once
// Stored settings: float and text values by key, kept in "settings.json" in the data folder.
// Every Set writes the file (atomically), so a crash never loses a setting the user changed.
#include <optional>
#include <string>
#include <string_view>

namespace velvane::Settings {

bool HasKey(std::string_view key);
float GetFloat(std::string_view key, float defaultValue = 0);
std::string GetString(std::string_view key, std::string_view defaultValue = {});
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
void DeleteKey(std::string_view key);
/// Drops the in-memory copy so the next access reads the file again (after a data-folder change).
void Reload();

}  // namespace velvane::Settings
