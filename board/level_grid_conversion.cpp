#include "board/level_grid_conversion.h"

#include <cstddef>
#include <cstdint>
#include <optional>

#include "board/grid_geometry.h"

namespace {

using Int = std::int32_t;
using Ids = std::vector<Int>;

std::string GridText(GridDimensions grid) {
    return std::to_string(grid.x) + "x" + std::to_string(grid.y);
}

class Converter {
public:
    Converter(GridDimensions oldGrid, GridDimensions newGrid, std::vector<std::string>& dropped)
        : m_oldGrid(oldGrid), m_newGrid(newGrid), m_dropped(dropped) {}

    std::optional<Int> Cell(Int id) const {
        Int newId = 0;
        if (!GridGeometry::ConvertId(id, newId, m_oldGrid, m_newGrid)) return std::nullopt;
        return newId;
    }

    std::string Outside(Int id) const {
        return "cell " + std::to_string(id) + " (column " + std::to_string(id % m_oldGrid.x) +
               ", row " + std::to_string(id / m_oldGrid.x) + ") is not playable on the " +
               GridText(m_newGrid) + " grid";
    }

    void Drop(const std::string& where, const std::string& why) {
        m_dropped.push_back("dropped \"" + where + "\" " + why);
    }

    Ids Cells(const Ids& ids, const std::string& where) {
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
        Ids kept;
        for (std::size_t i = 0; i + 1 < ids.size(); i += 2) {
            auto master = Cell(ids[i]);
            auto slave = Cell(ids[i + 1]);
            keptPairs.push_back(master && slave);
            if (master && slave) {
                kept.insert(kept.end(), {*master, *slave});
                continue;
            }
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
        for (const Ids* main : {&path.s, &path.f})
            if (!main->empty() && !Cell(main->front())) {
                Drop(where, "path: its " + std::string(main == &path.s ? "start " : "finish ") +
                                Outside(main->front()));
                return std::nullopt;
            }
        StartBlockData converted = path;
        converted.s = Cells(path.s, where + ".s");
        converted.f = Cells(path.f, where + ".f");
        converted.r = Cells(path.r, where + ".r");
        return converted;
    }

private:
    GridDimensions m_oldGrid;
    GridDimensions m_newGrid;
    std::vector<std::string>& m_dropped;
};

void ConvertRoads(const PuzzleLevel& level, PuzzleLevel& out, Converter& convert) {
    out.r.clear();
    out.rs.clear();
    for (std::size_t k = 0; k < level.r.size(); ++k) {
        auto cell = convert.Cell(level.r[k]);
        bool hasStart = k < level.rs.size();
        if (cell) {
            out.r.push_back(*cell);
            if (hasStart) out.rs.push_back(level.rs[k]);
            continue;
        }
        convert.Drop("r",
                     convert.Outside(level.r[k]) + (hasStart ? ", with its start cell in rs" : ""));
    }
    for (std::size_t k = level.r.size(); k < level.rs.size(); ++k) out.rs.push_back(level.rs[k]);
    out.rt = convert.Cells(level.rt, "rt");
    out.rn = convert.Cells(level.rn, "rn");
}

void ConvertRules(const PuzzleLevel& level, PuzzleLevel& out, Converter& convert) {
    std::vector<bool> keptPrerequisites;
    out.p = convert.Pairs(level.p, "p", keptPrerequisites);
    std::vector<bool> keptMirrors;
    out.m = convert.Pairs(level.m, "m", keptMirrors);
    out.t.clear();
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
    Converter convert(level.d, newGrid, result.dropped);
    ConvertRoads(level, result.level, convert);
    result.level.h = convert.Cells(level.h, "h");
    ConvertPaths(level, result.level, convert);
    ConvertRules(level, result.level, convert);
    result.level.d = newGrid;
    bool hasShuffle = !level.rs.empty() || !level.mt.empty() || !level.l.empty();
    if (hasShuffle && level.d != newGrid)
        result.notes.push_back("\"rs\", \"mt\" and \"l\" keep their cell ids of the " +
                               GridText(level.d) + " grid");
    return result;
}
