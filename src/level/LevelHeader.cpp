/*
 * Splits the header text into fields, joins them back and reads single fields as numbers or
 * switches. Split and Join undo each other as long as no field holds ";", which SetHeader checks
 * before joining. ReadFloat and ReadCount both go through ReadNumber, which replaces a parser's
 * error with one that names only the field.
 */
#include "level/LevelHeader.h"

#include <stdexcept>

#include "core/MainValues.h"
#include "level/LevelData.h"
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
        // Separators go only between fields, so a closing ";" comes from an empty last field: "a",
        // "b" and "" give "a;b;".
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

namespace {

std::string FieldName(int index) {
    std::string name = "header field " + std::to_string(index);
    switch (index) {
        case kSpeed: return name + " (speed)";
        case kLength: return name + " (length)";
        case kGems: return name + " (gems)";
        case kCrowns: return name + " (crowns)";
        default: return name;
    }
}

template <typename Parse>
auto ReadNumber(std::span<const std::string> fields, int index, const char* expected, Parse parse) {
    // Outside the try block, so a missing field keeps the message that Field gives it.
    const std::string& field = Field(fields, index);
    try {
        return parse(field);
    } catch (const FormatError&) {
        // The parser's message quotes the text, which may be the password.
        throw LevelFormatError(FieldName(index) + " is not " + expected);
    }
}

}  // namespace

// The reference points into the caller's fields and is good only while they live unchanged.
const std::string& Field(std::span<const std::string> fields, int index) {
    if (index < 0 || size_t(index) >= fields.size())
        throw LevelFormatError("the level header has no field " + std::to_string(index) + " (it has " +
                               std::to_string(fields.size()) + ")");
    return fields[size_t(index)];
}

float ReadFloat(std::span<const std::string> fields, int index) {
    return ReadNumber(fields, index, "a decimal number",
                      [](const std::string& s) { return GlobalValues::MainValues::GetCI().ParseFloat(s); });
}

int ReadCount(std::span<const std::string> fields, int index) {
    return ReadNumber(fields, index, "a whole number of 0 or more",
                      [](const std::string& s) { return GlobalValues::MainValues::GetCI().ParseCount(s); });
}

// The match is exact, so "False", "0" and "null" all count as on.
bool IsOn(std::string_view field) { return !field.empty() && field != "false"; }

// The "false" in newLevel names nobody, while the coloured name in testLevel does.
bool NamesAuthor(std::string_view field) {
    return !field.empty() && field != "null" && field != "true" && field != "false";
}

}  // namespace velvane::LevelHeader
