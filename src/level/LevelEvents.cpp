/*
 * Translates between the events text and the records of theme and filter changes. Decode cuts the
 * first line at ";" and each entry at ":", then chooses a parser by the entry's first part; Encode
 * writes the same form back through the two append helpers. Filters take two stages: Decode keeps
 * their change texts unparsed in FilterInfo, and MakeFilterCapsule later turns them into the
 * record that Encode accepts.
 */
#include "level/LevelEvents.h"

#include "level/TextSplit.h"

namespace velvane::LevelEvents {

namespace {

const NumberFormat ci{};

std::vector<LevelDesign> ParseDesigns(std::string_view designs) {
    std::vector<LevelDesign> out;
    ForEachPiece(designs, '/', [&](std::string_view item) {
        std::size_t comma = item.find(',');
        if (comma == std::string_view::npos)
            throw FormatError("the design \"" + std::string(item) + "\" has no \",\"");
        // Without a second comma this is npos, and the count below then reaches past the end, so
        // substr takes the rest of the item. "3,12,9" gives 3 and 12.
        std::size_t next = item.find(',', comma + 1);  // items after the style are ignored
        out.push_back(LevelDesign::New(ci.ParseInt16(item.substr(0, comma)),
                                       ci.ParseByte(item.substr(comma + 1, next - comma - 1))));
    });
    return out;
}

ThemeCapsule ParseTheme(std::string_view entry, const std::vector<std::string_view>& parts) {
    // An entry of just "1" gets an empty list here, so the one check below covers both a missing
    // second part and a short one.
    std::vector<std::string_view> items = parts.size() >= 2 ? SplitView(parts[1], ',') : std::vector<std::string_view>{};
    if (items.size() < 2) throw FormatError("the theme entry \"" + std::string(entry) + "\" has no row and theme");
    ThemeCapsule theme;
    theme.Tile = ci.ParseInt(items[0]);
    theme.ThemeID = ci.ParseByte(items[1]);
    if (parts.size() == 3) theme.levelDesign = ParseDesigns(parts[2]);
    if (parts.size() == 4) theme.levelDesign = ParseDesigns(parts[3]);
    return theme;
}

FilterInfo ParseFilter(std::string_view entry, const std::vector<std::string_view>& parts) {
    if (parts.size() < 2) throw FormatError("the filter entry \"" + std::string(entry) + "\" has no row");
    // The check above keeps begin() + 2 in range. "2:14" leaves an empty list, a row without
    // changes. The parts are copied into strings because they only view the caller's text.
    std::vector<std::string> data(parts.begin() + 2, parts.end());
    return FilterInfo(ci.ParseInt(parts[1]), std::move(data));
}

void AppendTheme(std::string& out, const ThemeCapsule& theme) {
    out += "1:";
    ci.AppendFormat(out, theme.Tile);
    out += ',';
    ci.AppendFormat(out, static_cast<std::int32_t>(theme.ThemeID));
    out += ':';
    for (std::size_t i = 0; i < theme.levelDesign.size(); ++i) {
        if (i > 0) out += '/';
        ci.AppendFormat(out, static_cast<std::int32_t>(theme.levelDesign[i].type));
        out += ',';
        ci.AppendFormat(out, static_cast<std::int32_t>(theme.levelDesign[i].style));
    }
}

void AppendFilter(std::string& out, const FilterCapsule& f) {
    out += "2:";
    ci.AppendFormat(out, f.Tile);
    // The getter is called only for a kind that is on, so a kind that is off leaves no ":" behind.
    // With all six off the entry is just "2:" and the row.
    auto add = [&](bool on, std::string (FilterCapsule::*getter)() const) {
        if (!on) return;
        out += ':';
        out += (f.*getter)();
    };
    add(f.useArtifacts, &FilterCapsule::GetGlitch);
    add(f.useChromatic, &FilterCapsule::GetChromaticAberration);
    add(f.useGrayScale, &FilterCapsule::GetGrayScale);
    add(f.useHueShift, &FilterCapsule::GetHueShifting);
    add(f.useLines, &FilterCapsule::GetScanLines);
    add(f.useNegative, &FilterCapsule::GetNegative);
}

}  // namespace

Decoded Decode(std::string_view text) {
    Decoded result;
    std::string_view line = text.substr(0, text.find('\n'));
    // A line ended by "\r\n" still holds the "\r" after the cut above; it would become part of the
    // last entry.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    int index = 0;
    ForEachPiece(line, ';', [&](std::string_view entry) {
        // Ignored entries count too, so the number in an error is the place in the text: in
        // "1:0,2;;2:x" the bad entry is 3.
        ++index;
        std::vector<std::string_view> parts = SplitView(entry, ':');
        try {
            if (parts[0] == "1") result.themes.push_back(ParseTheme(entry, parts));
            else if (parts[0] == "2") result.filters.push_back(ParseFilter(entry, parts));
        } catch (const FormatError& e) {
            throw LevelFormatError("events text entry " + std::to_string(index) + ": " + e.what());
        }
    });
    return result;
}

std::string Encode(std::span<const ThemeCapsule> themes, std::span<const FilterCapsule> filters) {
    std::string out;
    for (std::size_t i = 0; i < themes.size(); ++i) {
        if (i > 0) out += ';';
        AppendTheme(out, themes[i]);
    }
    // Written even when a list is empty: a single filter at row 5 gives ";2:5", and Decode passes
    // over the empty first entry.
    out += ';';
    for (std::size_t i = 0; i < filters.size(); ++i) {
        if (i > 0) out += ';';
        AppendFilter(out, filters[i]);
    }
    return out;
}

FilterCapsule MakeFilterCapsule(const FilterInfo& info) {
    FilterCapsule capsule;
    capsule.Tile = info.pos;
    for (const std::string& text : info.data) {
        std::optional<FilterChange> change;
        try {
            // One unreadable text fails the whole record here, whereas LevelInfo reports the same
            // error as a warning and goes on.
            change = FilterChange::Parse(text);
        } catch (const FormatError& e) {
            throw LevelFormatError("filter entry at row " + std::to_string(info.pos) + ": " + e.what());
        }
        if (change) capsule.Apply(*change);
    }
    return capsule;
}

// One record for each info, in the same order. The first bad entry throws, so no partial list
// comes back.
std::vector<FilterCapsule> MakeFilterCapsules(std::span<const FilterInfo> infos) {
    std::vector<FilterCapsule> capsules;
    capsules.reserve(infos.size());
    for (const FilterInfo& info : infos) capsules.push_back(MakeFilterCapsule(info));
    return capsules;
}

}  // namespace velvane::LevelEvents
