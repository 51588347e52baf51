#include "level/LevelHeader.h"

#include <stdexcept>

#include "level/TextSplit.h"
#include "platform/Log.h"

namespace velvane::LevelHeader {

std::vector<std::string> Split(std::string_view header) {
    std::vector<std::string> fields;
    ForEachPiece(header, ';', [&](std::string_view field) { fields.emplace_back(field); });
    return fields;
}

std::string Join(std::span<const std::string> fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ';';
        out += fields[i];
    }
    return out;
}

std::string SetHeader(std::span<const std::string> fields) {
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].find(';') != std::string::npos)
            throw std::invalid_argument("header field " + std::to_string(i) +
                                        " holds \";\", which would split it on the next load");
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i == kPassword) continue;
        Log::Message("Argument" + std::to_string(i) + ": " + fields[i]);
    }
    return Join(fields);
}

bool IsOn(std::string_view field) { return !field.empty() && field != "false"; }

bool NamesAuthor(std::string_view field) {
    return !field.empty() && field != "null" && field != "true" && field != "false";
}

}  // namespace velvane::LevelHeader
