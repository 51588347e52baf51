#include "level/LevelData.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "level/TextSplit.h"
#include "level/TrackCodes.h"

namespace velvane {

LevelMemory::LevelMemory(int rows) : rows(std::max(rows, 0)), slots(static_cast<std::size_t>(this->rows) * columns) {}

LevelMemory::LevelMemory(int rows, const dataCapsule& fill)
    : rows(std::max(rows, 0)), slots(static_cast<std::size_t>(this->rows) * columns, fill) {}

dataCapsule* LevelMemory::Cell(int column, int row) {
    if (!Contains(column, row)) return nullptr;
    Slot& slot = (*this)[column][row];
    return slot ? &*slot : nullptr;
}

const dataCapsule* LevelMemory::Cell(int column, int row) const {
    return const_cast<LevelMemory*>(this)->Cell(column, row);
}

namespace LevelData {

namespace {

const NumberFormat ci{};

// The collision set-up tables arranged for look-up by tile ID: for each ID whether it is plain
// ground and which ground templates it selects. Tile IDs are small numbers, so a dense table
// over their range answers without searching; an unusually wide range falls back to a sorted
// list.
class GroundLookup {
public:
    struct Answer {
        bool plainGround = false;
        std::uint32_t first = 0, last = 0;  // range in `order`
    };

    explicit GroundLookup(const CollisionTables& tables) : tables(tables) {
        for (std::size_t i = 0; i < tables.groundedCollisionBlock.size(); ++i)
            order.emplace_back(tables.groundedCollisionBlock[i].ID, static_cast<std::uint32_t>(i));
        // Stable: entries of one ID keep their list order.
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::int32_t> keys(tables.ids);
        for (const auto& entry : order) keys.push_back(entry.first);
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        if (keys.empty()) return;
        std::int64_t span = std::int64_t{keys.back()} - keys.front() + 1;
        bool dense = span <= kMaxDenseSpan;
        if (dense) {
            lowest = keys.front();
            table.resize(static_cast<std::size_t>(span));
        }
        for (std::int32_t key : keys) {
            Answer a = Search(key);
            if (dense)
                table[static_cast<std::size_t>(std::int64_t{key} - lowest)] = a;
            else
                sparse.emplace_back(key, a);
        }
    }

    Answer Find(std::int32_t id) const {
        if (!table.empty()) {
            std::int64_t k = std::int64_t{id} - lowest;
            return k >= 0 && k < static_cast<std::int64_t>(table.size()) ? table[static_cast<std::size_t>(k)] : Answer{};
        }
        auto it = std::lower_bound(sparse.begin(), sparse.end(), id,
                                   [](const auto& e, std::int32_t v) { return e.first < v; });
        return it != sparse.end() && it->first == id ? it->second : Answer{};
    }

    const CollisionSetup& Template(std::uint32_t k) const { return tables.groundedCollisionBlock[order[k].second]; }

private:
    static constexpr std::int64_t kMaxDenseSpan = 1 << 16;

    Answer Search(std::int32_t id) const {
        Answer a;
        a.plainGround = std::find(tables.ids.begin(), tables.ids.end(), id) != tables.ids.end();
        auto range = std::equal_range(order.begin(), order.end(), std::pair{id, std::uint32_t{0}},
                                      [](const auto& x, const auto& y) { return x.first < y.first; });
        a.first = static_cast<std::uint32_t>(range.first - order.begin());
        a.last = static_cast<std::uint32_t>(range.second - order.begin());
        return a;
    }

    const CollisionTables& tables;
    std::vector<std::pair<std::int32_t, std::uint32_t>> order;  // (ID, index in groundedCollisionBlock)
    std::int32_t lowest = 0;
    std::vector<Answer> table;                            // dense, indexed by ID - lowest
    std::vector<std::pair<std::int32_t, Answer>> sparse;  // sorted by ID
};

class MapStamper {
public:
    MapStamper(const CollisionTables& tables, GroundMap& ground, ObstacleMap& obstacles)
        : tables(tables), lookup(tables), ground(ground), obstacles(obstacles), rows(ground.Rows()) {}

    // In this order: plain ground, ground templates, object templates.
    void Stamp(const dataCapsule& cell, int c, int r) {
        const GroundLookup::Answer found = lookup.Find(cell.ID);
        if (found.plainGround) ground(GroundColumn(c), r) = kFloor;
        for (std::uint32_t k = found.first; k < found.last; ++k) StampGround(lookup.Template(k), c, r);
        if (const CollisionSetup* setup = ObjectTemplate(cell.enemyID)) StampObstacles(*setup, c, r);
    }

private:
    void StampGround(const CollisionSetup& setup, int c, int r) {
        for (const CollisionBlock& b : setup.block) {
            // 64-bit: offsets are authored data and must not overflow.
            std::int64_t col = std::int64_t{c} + b.x;
            std::int64_t row = std::int64_t{r} + b.z;
            // Row 0 never takes a template value.
            if (col < 0 || col > 4 || row < 1 || row >= rows) continue;
            ground(GroundColumn(static_cast<int>(col)), static_cast<int>(row)) = b.collisionType;
        }
    }

    const CollisionSetup* ObjectTemplate(std::int32_t enemyID) const {
        if (enemyID < 1 || static_cast<std::size_t>(enemyID) > tables.enemyCollisionIDs.size()) return nullptr;
        std::int32_t n = tables.enemyCollisionIDs[static_cast<std::size_t>(enemyID) - 1];
        if (n < 1 || static_cast<std::size_t>(n) > tables.collisionBlock.size()) return nullptr;
        return &tables.collisionBlock[static_cast<std::size_t>(n) - 1];
    }

    void StampObstacles(const CollisionSetup& setup, int c, int r) {
        for (const CollisionBlock& b : setup.block) {
            std::int64_t k = std::int64_t{ObstacleColumn(c)} + b.x;
            std::int64_t q = std::int64_t{r} + b.z;
            // A layer outside 0..2 lies outside the map like any other place outside it.
            if (k < 0 || k >= ObstacleMap::columns || q < 0 || q >= rows || b.yLayer < 0 ||
                b.yLayer >= ObstacleMap::layers)
                continue;
            std::uint8_t& v = obstacles(b.yLayer, static_cast<int>(k), static_cast<int>(q));
            // Solid obstacles and laser beams stay, whatever is stamped later.
            if (v != kSolid && v != kLaserBeam) v = b.collisionType;
        }
    }

    const CollisionTables& tables;
    GroundLookup lookup;
    GroundMap& ground;
    ObstacleMap& obstacles;
    int rows;
};

std::int32_t ParseCellInt(std::string_view piece, int line, int column) {
    try {
        return ci.ParseInt(piece);
    } catch (const FormatError& e) {
        throw LevelFormatError("data text line " + std::to_string(line + 1) + ", column " +
                               std::to_string(column + 1) + ": " + e.what());
    }
}

// The pieces of a cell's text: ID, or ID:enemyID[:Args[:enemyArgs]]; pieces after the fourth
// are dropped.
struct CellPieces {
    std::string_view piece[4];
    std::size_t count = 0;
};

CellPieces SplitCell(std::string_view text) {
    CellPieces p;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size() && p.count < 3; ++i) {
        if (text[i] != ':') continue;
        p.piece[p.count++] = text.substr(start, i - start);
        start = i + 1;
    }
    p.piece[p.count++] = text.substr(start);
    if (p.count == 4) p.piece[3] = p.piece[3].substr(0, p.piece[3].find(':'));
    return p;
}

// Fills `cell` from its text. Argument texts the cell does not hold stay empty.
void ParseCell(std::string_view text, int line, int column, dataCapsule& cell) {
    const CellPieces p = SplitCell(text);
    cell.ID = ParseCellInt(p.piece[0], line, column);
    cell.enemyID = p.count >= 2 ? ParseCellInt(p.piece[1], line, column) : 0;
    if (p.count >= 3) cell.Args.assign(p.piece[2]);
    if (p.count >= 4) cell.enemyArgs.assign(p.piece[3]);
}

[[noreturn]] void TooManyCells(std::string_view line, int r) {
    const auto cells = std::count(line.begin(), line.end(), ',') + 1;
    throw LevelFormatError("data text line " + std::to_string(r + 1) + " has " + std::to_string(cells) + " cells");
}

// Calls visit(cell text, column, row) for each cell of the text, row after row; a line with
// more than five cells is an error before any of its cells is visited. One pass over each line
// finds its cells: tens of thousands of them make a level.
template <typename Visit>
void ForEachCell(std::string_view text, Visit&& visit) {
    int r = 0;
    ForEachLine(text, [&](std::string_view line) {
        std::size_t ends[LevelMemory::columns];
        std::size_t commas = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] != ',') continue;
            if (commas + 1 == LevelMemory::columns) TooManyCells(line, r);
            ends[commas++] = i;
        }
        if (commas > 0) {  // a line without "," leaves its row empty
            ends[commas] = line.size();
            std::size_t start = 0;
            for (std::size_t c = 0; c <= commas; ++c) {
                visit(line.substr(start, ends[c] - start), static_cast<int>(c), r);
                start = ends[c] + 1;
            }
        }
        ++r;
    });
}

// The common decoding; `stamper` is null for the editor, which builds no maps.
LevelMemory DecodeGrid(std::string_view text, int lines, MapStamper* stamper) {
    LevelMemory grid(lines + 1);
    ForEachCell(text, [&](std::string_view cellText, int c, int r) {
        dataCapsule& cell = grid[c][r].emplace(dataCapsule{0, 0, std::string(), std::string()});
        ParseCell(cellText, r, c, cell);
        if (stamper) stamper->Stamp(cell, c, r);
    });
    return grid;
}

constexpr std::string_view kSeparators = ",:\n";

void CheckArgs(const std::string& args, int column, int row) {
    if (args.find_first_of(kSeparators) == std::string::npos) return;
    throw LevelFormatError("grid cell [" + std::to_string(column) + ", " + std::to_string(row) + "]: the argument text \"" +
                           args + "\" holds \",\", \":\" or a line break and cannot be written");
}

void AppendCell(std::string& out, const dataCapsule& cell) {
    ci.AppendFormat(out, cell.ID);
    bool hasArgs = cell.Args != "n";
    bool hasEnemyArgs = cell.enemyArgs != "n";
    if (cell.enemyID != 0 || hasArgs || hasEnemyArgs) {
        out += ':';
        ci.AppendFormat(out, cell.enemyID);
    }
    if (hasArgs || hasEnemyArgs) {
        out += ':';
        out += cell.Args;
    }
    if (hasEnemyArgs) {
        out += ':';
        out += cell.enemyArgs;
    }
}

bool RowIsEmpty(const LevelMemory& grid, int row) {
    for (int c = 0; c < LevelMemory::columns; ++c)
        if (grid[c][row]) return false;
    return true;
}

}  // namespace

int CountLines(std::string_view text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

Decoded Decode(std::string_view text, const CollisionTables& tables) {
    int lines = CountLines(text);
    Decoded result{LevelMemory(), GroundMap(lines), ObstacleMap(lines)};
    MapStamper stamper(tables, result.ground, result.obstacles);
    result.levelMemory = DecodeGrid(text, lines, &stamper);
    return result;
}

LevelMemory DecodeForEditor(std::string_view text) { return DecodeGrid(text, CountLines(text), nullptr); }

void Check(std::string_view text) {
    ForEachCell(text, [](std::string_view cellText, int c, int r) {
        const CellPieces p = SplitCell(cellText);
        ParseCellInt(p.piece[0], r, c);
        if (p.count >= 2) ParseCellInt(p.piece[1], r, c);
    });
}

std::string Encode(const LevelMemory& grid, int levelLength) {
    if (levelLength > grid.Rows())
        throw std::out_of_range("cannot write " + std::to_string(levelLength) + " rows of a grid of " +
                                std::to_string(grid.Rows()) + " rows");
    std::string out;
    out.reserve(static_cast<std::size_t>(std::max(levelLength, 0)) * 16);
    for (int r = 0; r < levelLength; ++r) {
        if (r > 0) out += '\n';
        if (RowIsEmpty(grid, r)) continue;
        for (int c = 0; c < LevelMemory::columns; ++c) {
            if (c > 0) out += ',';
            const auto& slot = grid[c][r];
            if (!slot) {
                out += '0';  // an empty slot builds nothing, like the hole tile 0
                continue;
            }
            CheckArgs(slot->Args, c, r);
            CheckArgs(slot->enemyArgs, c, r);
            AppendCell(out, *slot);
        }
    }
    return out;
}

}  // namespace LevelData
}  // namespace velvane
