#include "objects/ArgText.h"

#include "core/MainValues.h"
#include "platform/Log.h"

namespace velvane::ArgText {

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string_view Part(const std::vector<std::string_view>& parts, size_t index) {
    return index < parts.size() ? parts[index] : std::string_view();
}

char CharAt(std::string_view text, size_t index) { return index < text.size() ? text[index] : '\0'; }

namespace {
template <typename T, typename Parse>
bool Read(std::string_view text, T& value, std::string_view what, Parse parse) {
    try {
        value = parse(text);
        return true;
    } catch (const FormatError&) {
        Log::Warning(std::string(what) + ": cannot read \"" + std::string(text) + "\"");
        return false;
    }
}
}  // namespace

bool ReadInt(std::string_view text, int& value, std::string_view what) {
    return Read(text, value, what, [](std::string_view t) { return GlobalValues::MainValues::GetCI().ParseInt(t); });
}

bool ReadFloat(std::string_view text, float& value, std::string_view what) {
    return Read(text, value, what, [](std::string_view t) { return GlobalValues::MainValues::GetCI().ParseFloat(t); });
}

}  // namespace velvane::ArgText
