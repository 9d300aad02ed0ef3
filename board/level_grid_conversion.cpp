/*
 * Rewrites the cell ids of a level from the numbering of one grid into that of another, working on
 * a full copy, so members without cell ids pass through unchanged. One Converter holds both grids
 * and a pointer to the list that receives its drop lines. The Convert functions read the original
 * level and rebuild the matching lists in the copy. That pointer is switched from misfits to
 * dropped just before the props are converted, so the order of the calls at the end decides where
 * a line lands.
 */
#include "board/level_grid_conversion.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "board/grid_geometry.h"

namespace {

using Int = std::int32_t;
using Ids = std::vector<Int>;

// What rs holds for a tile taken off the board.
constexpr Int kDeletedTile = -1;

std::string GridText(GridDimensions grid) {
    return std::to_string(grid.x) + "x" + std::to_string(grid.y);
}

// Keeps a pointer to the report list, not a reference, because ReportTo rebinds it. The list has
// to outlive the converter.
class Converter {
public:
    Converter(GridDimensions oldGrid, GridDimensions newGrid, std::vector<std::string>& misfits)
        : m_oldGrid(oldGrid), m_newGrid(newGrid), m_dropped(&misfits) {}

    // Where the lines of the drops that follow go.
    void ReportTo(std::vector<std::string>& lines) { m_dropped = &lines; }

    std::optional<Int> Cell(Int id) const {
        Int newId = 0;
        if (!GridGeometry::ConvertId(id, newId, m_oldGrid, m_newGrid)) return std::nullopt;
        return newId;
    }

    // Column and row are worked out on the old grid, for which the id was written: on a grid 10
    // wide, id 23 is column 3, row 2. The old width must not be zero here.
    std::string Outside(Int id) const {
        return "cell " + std::to_string(id) + " (column " + std::to_string(id % m_oldGrid.x) +
               ", row " + std::to_string(id / m_oldGrid.x) + ") is not playable on the " +
               GridText(m_newGrid) + " grid";
    }

    void Drop(const std::string& where, const std::string& why) {
        m_dropped->push_back("dropped \"" + where + "\" " + why);
    }

    Ids Cells(const Ids& ids, const std::string& where) {
        // Survivors keep their order, so a path's s or f still begins with its main cell once Path
        // has checked that this one converts.
        Ids kept;
        for (Int id : ids) {
            if (auto cell = Cell(id))
                kept.push_back(*cell);
            else
                Drop(where, Outside(id));
        }
        return kept;
    }

    // Flattened pairs go or stay together; an odd last entry stands alone.
    Ids Pairs(const Ids& ids, const std::string& where, std::vector<bool>& keptPairs) {
        // keptPairs gains one entry per full pair and none for an odd last id, so its index k
        // means pair k of the old list. For ids {5, 6, 9} it gets a single entry, for 5 and 6,
        // while 9 is treated as a lone cell.
        Ids kept;
        for (std::size_t i = 0; i + 1 < ids.size(); i += 2) {
            auto master = Cell(ids[i]);
            auto slave = Cell(ids[i + 1]);
            keptPairs.push_back(master && slave);
            if (master && slave) {
                kept.insert(kept.end(), {*master, *slave});
                continue;
            }
            // A lost pair costs one line even when both cells fail; then the master is the one
            // named.
            Drop(where, "pair " + std::to_string(ids[i]) + ", " + std::to_string(ids[i + 1]) +
                            ": " + Outside(master ? ids[i + 1] : ids[i]));
        }
        if (ids.size() % 2 == 1) {
            Ids last = Cells({ids.back()}, where);
            kept.insert(kept.end(), last.begin(), last.end());
        }
        return kept;
    }

    // A path needs its start and its main finish; the other cells may go one by one.
    std::optional<StartBlockData> Path(const StartBlockData& path, const std::string& where) {
        // Both front cells are tested before anything is converted, so a refused path gives one
        // line and none for its other cells. An empty s or f passes this test.
        for (const Ids* main : {&path.s, &path.f})
            if (!main->empty() && !Cell(main->front())) {
                // Compares addresses, not contents, to tell which of the two lists is at hand.
                Drop(where, "path: its " + std::string(main == &path.s ? "start " : "finish ") +
                                Outside(main->front()));
                return std::nullopt;
            }
        // Starting from a copy carries the members that hold no cells, such as the color, over to
        // the result.
        StartBlockData converted = path;
        converted.s = Cells(path.s, where + ".s");
        converted.f = Cells(path.f, where + ".f");
        converted.r = Cells(path.r, where + ".r");
        return converted;
    }

private:
    GridDimensions m_oldGrid;
    GridDimensions m_newGrid;
    std::vector<std::string>* m_dropped;
};

// A tile's start cell moves with it; a removed tile (-1) stays removed.
std::optional<Int> StartCell(Int start, Converter& convert) {
    // Must come before the conversion: the mark is no cell id, and treating it as one could make a
    // removed tile look like a misfit.
    if (start == kDeletedTile) return start;
    return convert.Cell(start);
}

// Walks r and rs in step up to the longer of the two. Where both have an entry, they stay or go
// together, so out.rs[k] still belongs to out.r[k]. Example: with r = {4, 7}, rs = {7, 4} and only
// cell 7 unplayable, index 0 goes because its start fails and index 1 because its tile does.
void ConvertRoads(const PuzzleLevel& level, PuzzleLevel& out, Converter& convert) {
    out.r.clear();
    out.rs.clear();
    for (std::size_t k = 0; k < std::max(level.r.size(), level.rs.size()); ++k) {
        const bool hasTile = k < level.r.size(), hasStart = k < level.rs.size();
        // An empty optional can mean no entry or no playable cell, which is why the tests below
        // also ask hasTile and hasStart.
        auto cell = hasTile ? convert.Cell(level.r[k]) : std::nullopt;
        auto start = hasStart ? StartCell(level.rs[k], convert) : std::nullopt;
        if (hasTile && !cell) {
            convert.Drop(
                "r", convert.Outside(level.r[k]) + (hasStart ? ", with its start cell in rs" : ""));
            continue;
        }
        if (hasStart && !start) {
            convert.Drop("rs", "start cell of tile " + std::to_string(k) + ": " +
                                   convert.Outside(level.rs[k]));
            continue;
        }
        if (hasTile) out.r.push_back(*cell);
        if (hasStart) out.rs.push_back(*start);
    }
    out.rt = convert.Cells(level.rt, "rt");
    out.rn = convert.Cells(level.rn, "rn");
}

void ConvertShuffle(const PuzzleLevel& level, PuzzleLevel& out, Converter& convert) {
    out.mt.clear();
    for (const MoveTypeData& record : level.mt) {
        if (auto tile = convert.Cell(record.t))
            out.mt.push_back({*tile, record.m});
        else
            convert.Drop("mt", "move type of " + convert.Outside(record.t));
    }
    out.l.clear();
    for (std::size_t i = 0; i < level.l.size(); ++i) {
        const std::string where = "l[" + std::to_string(i) + "]";
        auto master = convert.Cell(level.l[i].m);
        if (!master) {
            convert.Drop(where, "lock: its locking tile " + convert.Outside(level.l[i].m));
            continue;
        }
        // A lock survives the loss of cells from its s, even of all of them; only its locking tile
        // decides whether the record stays.
        out.l.push_back({*master, convert.Cells(level.l[i].s, where + ".s"), level.l[i].c});
    }
}

void ConvertRules(const PuzzleLevel& level, PuzzleLevel& out, Converter& convert) {
    std::vector<bool> keptPrerequisites;
    out.p = convert.Pairs(level.p, "p", keptPrerequisites);
    std::vector<bool> keptMirrors;
    out.m = convert.Pairs(level.m, "m", keptMirrors);
    out.t.clear();
    // Kinds follow their mirror pairs: if pair 1 of three was dropped, t[1] goes too. Kinds beyond
    // the last pair have no flag and are kept; testing k first also keeps the lookup in range.
    for (std::size_t k = 0; k < level.t.size(); ++k)
        if (k >= keptMirrors.size() || keptMirrors[k]) out.t.push_back(level.t[k]);
}

void ConvertPaths(const PuzzleLevel& level, PuzzleLevel& out, Converter& convert) {
    out.s.clear();
    for (std::size_t i = 0; i < level.s.size(); ++i)
        if (auto path = convert.Path(level.s[i], "s[" + std::to_string(i) + "]"))
            out.s.push_back(*path);
    out.u = convert.Cells(level.u, "u");
}

}  // namespace

LevelGridConversion ConvertLevelGrid(const PuzzleLevel& level, GridDimensions newGrid) {
    LevelGridConversion result{level, {}, {}};
    Converter convert(level.d, newGrid, result.misfits);
    ConvertRoads(level, result.level, convert);
    ConvertShuffle(level, result.level, convert);
    ConvertPaths(level, result.level, convert);
    ConvertRules(level, result.level, convert);
    // From here on lines go to the dropped list. A conversion moved across this call would be
    // reported as the other kind of loss.
    convert.ReportTo(result.dropped);
    result.level.h = convert.Cells(level.h, "h");
    result.level.d = newGrid;
    return result;
}
