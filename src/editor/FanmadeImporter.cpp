/*
 * Turns the text of a fan-made level into a list of placements plus a record of what could not be
 * taken, without touching the grid. Convert normalises the text, splits the codes after "data" at
 * the commas and works out each cell from the code's position in the list. ConvertCode then looks
 * the code up in the built-in table and in the scene's map and adds a placement for each nonzero
 * ID. Codes known to neither are gathered with their cells, and Report turns that record into
 * lines for the level maker.
 */
#include "editor/FanmadeImporter.h"

#include <algorithm>
#include <array>

#include "objects/ArgText.h"

namespace velvane {

namespace {

/// A row of the built-in table: what a foreign code places (0: nothing of that kind).
struct BuiltIn {
    // The row {86, 1, 100, true} places ground 1 in mode 1 and object 100 in mode 3; without
    // `item` the object would go in as mode 2.
    std::int32_t code, ground, object;
    bool item = false;
};

// The last row must hold the highest code, because TableRow sizes its index by it. The other rows
// may stand in any order, as 6 after 8 does; of two rows with the same code the later one would
// win.
constexpr BuiltIn kTable[] = {
    {1, 1, 0}, {2, 3, 0}, {3, 9, 0}, {4, 10, 0}, {5, 11, 0}, {7, 11, 0}, {8, 11, 0}, {6, 2, 0},
    {9, 1, 2}, {11, 2, 2}, {21, 1, 1}, {23, 2, 1}, {25, 5, 1}, {26, 6, 1}, {27, 5, 0}, {28, 6, 0},
    {43, 11, 16}, {44, 11, 15}, {46, 2, 18}, {51, 1, 35}, {53, 1, 36},
    {61, 12, 105}, {62, 12, 107}, {63, 12, 104}, {64, 12, 106},
    {65, 15, 109}, {66, 15, 111}, {67, 15, 108}, {68, 15, 110},
    {86, 1, 100, true}, {117, 30, 0}, {119, 1, 40},
    {135, 1, 49}, {136, 1, 46}, {137, 1, 50}, {138, 1, 51}, {139, 1, 41}, {140, 1, 152},
    {153, 28, 0}, {157, 1, 43}, {158, 1, 45}, {165, 1, 8},
    {241, 1, 167}, {244, 1, 168}, {245, 1, 169}, {242, 2, 170}, {243, 2, 171},
    {282, 33, 0}, {283, 34, 0}, {284, 35, 0}, {285, 36, 0}, {286, 37, 0}, {504, 54, 0}, {505, 55, 0},
    {791, 42, 0}, {792, 43, 0}, {793, 44, 0}, {794, 45, 0}, {795, 56, 0},
    {796, 1, 197}, {797, 1, 200}, {798, 1, 201}, {799, 1, 190}, {800, 1, 191},
    {801, 1, 195}, {802, 1, 198}, {803, 1, 192}, {804, 1, 193}, {805, 1, 194}, {806, 1, 199}, {807, 1, 196},
};

/// The older format wrote some pieces under second codes; they are read as their first ones.
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kRewrites{{
    {"181", "0"}, {"182", "1"}, {"183", "6"}, {"184", "2"}, {"185", "0"},
    {"186", "1"}, {"187", "6"}, {"188", "2"}, {"269", "0"}, {"222", "0"},
}};

const BuiltIn* TableRow(std::int32_t code) {
    // Indexed by code once: an import reads tens of thousands of codes.
    static const std::vector<const BuiltIn*> byCode = [] {
        std::vector<const BuiltIn*> v(size_t(kTable[std::size(kTable) - 1].code) + 1, nullptr);
        for (const BuiltIn& row : kTable) v[size_t(row.code)] = &row;
        return v;
    }();
    // Negative codes and codes above the table's highest, 807, give null, as do the gaps between
    // the rows.
    return code >= 0 && size_t(code) < byCode.size() ? byCode[size_t(code)] : nullptr;
}

// The search goes on in the original text after each hit, so inserted text is not searched again
// within one call. `from` must not be empty, or the loop would never advance.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    for (size_t hit = text.find(from); hit != std::string_view::npos; hit = text.find(from, at)) {
        out.append(text.substr(at, hit - at)).append(to);
        at = hit + from.size();
    }
    return out.append(text.substr(at));
}

void Place(FanmadeConversion& out, int x, int y, std::int32_t id, int mode) {
    if (id != 0) out.placements.push_back({x, y, id, mode});
}

// A new code is added at the end, which keeps the list in order of first appearance; a code seen
// before only gains a cell.
void NoteUnknown(FanmadeConversion& out, std::int32_t code, int x, int y) {
    auto it = std::find_if(out.unknown.begin(), out.unknown.end(), [&](const FanmadeUnknown& u) { return u.code == code; });
    if (it == out.unknown.end()) it = out.unknown.insert(out.unknown.end(), FanmadeUnknown{code, {}});
    it->cells.emplace_back(x, y);
}

/// One code at (x, y): the table's row, then every map entry of the code.
void ConvertCode(FanmadeConversion& out, const std::vector<TileIDSet>& map, std::int32_t code, int x, int y) {
    bool known = false;
    if (const BuiltIn* row = TableRow(code)) {
        Place(out, x, y, row->ground, 1);
        Place(out, x, y, row->object, row->item ? 3 : 2);
        known = true;
    }
    // There is no early exit: several entries may share a code, and all of them are placed after
    // the table's pieces. An entry whose IDs are both 0 places nothing but still makes the code
    // known, so it is not reported.
    for (const TileIDSet& entry : map) {
        if (entry.id != code) continue;
        Place(out, x, y, entry.ground, 1);
        Place(out, x, y, entry.enemy, entry.collect ? 3 : 2);
        known = true;
    }
    // 0 is the older format's empty cell (the rewrites make more of them).
    if (!known && code != 0) NoteUnknown(out, code, x, y);
}

std::string Cell(const std::pair<int, int>& c) {
    return "(" + std::to_string(c.first) + ", " + std::to_string(c.second) + ")";
}

}  // namespace

std::string FanmadeImporter::Normalise(std::string_view text) {
    std::string out(text);
    // Line feeds go first, so that a code broken across two lines is whole before the rewrites
    // look for it.
    std::erase(out, '\n');
    // Each pass reads the result of the one before, so the order of the rewrites matters: "18285"
    // becomes "185" in the second pass and "0" in the fifth.
    for (const auto& [from, to] : kRewrites) out = ReplaceAll(out, from, to);
    return out;
}

FanmadeConversion FanmadeImporter::Convert(std::string_view text, const std::vector<TileIDSet>& map, int lastRow) {
    FanmadeConversion out;
    const std::string normal = Normalise(text);
    const size_t data = normal.find("data");
    if (data == std::string::npos) {
        out.failure = "the text has no \"data\", so it holds no fan-made level";
        return out;
    }
    // The word and the one character after it (":" as a rule) come before the codes.
    const std::string_view codes = std::string_view(normal).substr(std::min(normal.size(), data + 5));
    // The items are views into `normal`, which must outlive them; anything kept in the result is
    // copied.
    const std::vector<std::string_view> items = ArgText::Split(codes, ',');
    // Whole rows only, and the row number falls as the list goes on: with 10 codes the first five
    // are for row 2 and the next five for row 1. With 7 codes the first five are for row 1 and the
    // last two for row 0. An empty item after a closing comma counts here too.
    const int rows = int(items.size() / 5);
    out.firstRow = rows;
    out.placements.reserve(items.size() * 2);
    for (size_t i = 0; i < items.size(); ++i) {
        const int x = int(i % 5), y = rows - int(i / 5);
        const std::optional<int> code = ArgText::Int(items[i]);
        if (!code) {
            // An empty code after a closing "," ends the list; anything else is reported.
            if (!(items[i].empty() && i + 1 == items.size()))
                out.stopped = "code \"" + std::string(items[i].substr(0, 24)) + "\" for " + Cell({x, y}) +
                              " is not a whole number: the import stopped there";
            // What was converted before the bad code stays in the result.
            return out;
        }
        ++out.codes;
        // Checked after the code is parsed and counted, so `codes` includes the codes left out
        // here, and a malformed code stops the import even on a row past the grid.
        if (y > lastRow) {
            ++out.outside;
            continue;
        }
        ConvertCode(out, map, *code, x, y);
    }
    return out;
}

std::vector<std::string> FanmadeImporter::Report(const FanmadeConversion& c) {
    // Limits that keep the line readable: a code found in 9 cells lists six and then "and 3 more",
    // and 14 unknown codes list twelve and then "and 2 other codes".
    constexpr size_t kCodesShown = 12, kCellsShown = 6;
    std::vector<std::string> lines;
    if (c.failure) lines.push_back("Fan-made import: " + *c.failure);
    if (!c.unknown.empty()) {
        size_t cells = 0;
        for (const FanmadeUnknown& u : c.unknown) cells += u.cells.size();
        std::string line = "Fan-made import: " + std::to_string(cells) +
                           (cells == 1 ? " cell holds a code" : " cells hold codes") +
                           " this game has no piece for, left empty: ";
        for (size_t i = 0; i < std::min(c.unknown.size(), kCodesShown); ++i) {
            const FanmadeUnknown& u = c.unknown[i];
            line += (i ? "; " : "") + std::string("code ") + std::to_string(u.code) + " at ";
            for (size_t k = 0; k < std::min(u.cells.size(), kCellsShown); ++k) line += (k ? " " : "") + Cell(u.cells[k]);
            if (u.cells.size() > kCellsShown) line += " and " + std::to_string(u.cells.size() - kCellsShown) + " more";
        }
        if (c.unknown.size() > kCodesShown)
            line += "; and " + std::to_string(c.unknown.size() - kCodesShown) + " other codes";
        lines.push_back(line);
    }
    if (c.outside > 0)
        lines.push_back("Fan-made import: " + std::to_string(c.outside) + " codes lie past the grid's last row and were "
                        "left out (its first five codes are for row " + std::to_string(c.firstRow) + ")");
    if (c.stopped) lines.push_back("Fan-made import: " + *c.stopped);
    return lines;
}

}  // namespace velvane
