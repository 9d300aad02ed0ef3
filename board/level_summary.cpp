/*
 * Describes a level as a JSON object without changing it or refusing anything. Small helpers turn
 * the groups of members into parts, which SummarizeLevel joins in a fixed order that ordered_json
 * preserves. Values that cannot be resolved, such as a color outside the palette or a mirror pair
 * without a kind, become null, and Warnings separately puts the mismatches it looks for into
 * words.
 */
#include "board/level_summary.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "board/grid_geometry.h"
#include "paths/path_palette.h"

namespace {

using Json = nlohmann::ordered_json;
using Int = std::int32_t;
using Ids = std::vector<Int>;

// Goes through a set so that a repeated cell counts once: {4, 4, 9} gives 2.
std::size_t DistinctCount(const Ids& ids) {
    return std::set<Int>(ids.begin(), ids.end()).size();
}

Json Optional(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

Json FirstOr(const Ids& ids) {
    return ids.empty() ? Json(nullptr) : Json(ids.front());
}

Ids Rest(const Ids& ids) {
    // The empty case has to be split off, since begin() + 1 is not valid on an empty list.
    return ids.empty() ? Ids{} : Ids(ids.begin() + 1, ids.end());
}

// The palette entry of a path's color index; null outside the palette.
const PaletteColor* PaletteEntry(Int index) {
    const auto& palette = PathPalette();
    // Negative indexes are ruled out first, and the size is cast so that the comparison stays
    // signed.
    return index >= 0 && index < static_cast<Int>(palette.size()) ? &palette[index] : nullptr;
}

Json ColorName(Int index) {
    const PaletteColor* entry = PaletteEntry(index);
    return entry ? Json(entry->name) : Json(nullptr);
}

Json ColorRgba(Int index) {
    const PaletteColor* entry = PaletteEntry(index);
    if (!entry) return nullptr;
    return Json::array({entry->color.r, entry->color.g, entry->color.b, entry->color.a});
}

Json Paths(const PuzzleLevel& level) {
    Json paths = Json::array();
    // The first entry of s and of f is shown as the main cell and the others as alternatives: s =
    // {12, 15, 18} gives start 12 and alternativeStarts [15, 18]. An empty list gives null and an
    // empty array.
    for (const StartBlockData& path : level.s)
        paths.push_back({{"color", path.c},
                         {"colorName", ColorName(path.c)},
                         {"rgba", ColorRgba(path.c)},
                         {"start", FirstOr(path.s)},
                         {"alternativeStarts", Rest(path.s)},
                         {"finish", FirstOr(path.f)},
                         {"alternativeFinishes", Rest(path.f)},
                         {"checkpoints", path.r}});
    return paths;
}

Json Rules(const PuzzleLevel& level) {
    Json prerequisites = Json::array();
    // Writing the bound as i + 1 < size leaves out an odd last cell and avoids the wraparound that
    // size - 1 would have on an empty list.
    for (std::size_t i = 0; i + 1 < level.p.size(); i += 2)
        prerequisites.push_back({{"master", level.p[i]}, {"slave", level.p[i + 1]}});
    Json mirrors = Json::array();
    for (std::size_t i = 0; i + 1 < level.m.size(); i += 2) {
        // Two cells make one pair, so i = 4 is pair 2 and takes its kind from t[2]. If t is
        // shorter, the kind is null and the pair is still listed.
        std::size_t pair = i / 2;
        Json kind = pair < level.t.size() ? Json(EnumName(level.t[pair])) : Json(nullptr);
        mirrors.push_back({{"master", level.m[i]}, {"slave", level.m[i + 1]}, {"kind", kind}});
    }
    return {{"prerequisites", prerequisites}, {"mirrors", mirrors}};
}

Json TileStarts(const PuzzleLevel& level) {
    int moved = 0;
    int removed = 0;
    // Stops at the shorter list, while "entries" reports the full length of rs. A tile whose start
    // equals its own cell counts as neither moved nor removed: r = {5, 6, 7} with rs = {5, -1, 9}
    // gives 3 entries, 1 moved and 1 removed.
    for (std::size_t k = 0; k < level.rs.size() && k < level.r.size(); ++k) {
        if (level.rs[k] == -1)
            ++removed;
        else if (level.rs[k] != level.r[k])
            ++moved;
    }
    return {{"entries", level.rs.size()}, {"moved", moved}, {"removed", removed}};
}

Json Shuffle(const PuzzleLevel& level) {
    Json moveTypes = Json::array();
    for (const MoveTypeData& record : level.mt)
        moveTypes.push_back(
            {{"tile", record.t}, {"movement", EnumName(static_cast<TileMovement>(record.m))}});
    Json locks = Json::array();
    for (const LockBlockData& lock : level.l)
        locks.push_back({{"master", lock.m}, {"locked", lock.s}, {"color", lock.c}});
    // A braced list whose items are all pairs led by a string becomes a JSON object, not an array;
    // the other nested lists here rely on the same rule.
    return {{"maxMove", level.mm},
            {"moveTypes", moveTypes},
            {"tileStarts", TileStarts(level)},
            {"locks", locks}};
}

// Counts list entries, not distinct cells: an unplayable id that stands in both r and h adds 2.
// The shuffle members rs, mt and l are not part of the count.
std::size_t CellsOffGrid(const PuzzleLevel& level) {
    std::size_t count = 0;
    auto countOff = [&](const Ids& ids) {
        for (Int id : ids) {
            Int same = 0;
            // Converts from the grid to itself, so only the success of the call matters and the
            // new id is ignored.
            if (!GridGeometry::ConvertId(id, same, level.d, level.d)) ++count;
        }
    };
    for (const Ids* ids : {&level.r, &level.rt, &level.rn, &level.h, &level.u, &level.p, &level.m})
        countOff(*ids);
    for (const StartBlockData& path : level.s)
        for (const Ids* ids : {&path.s, &path.f, &path.r}) countOff(*ids);
    return count;
}

Json Warnings(const PuzzleLevel& level) {
    Json warnings = Json::array();
    auto warn = [&](const std::string& text) { warnings.push_back(text); };
    // An empty rs raises no warning; only a list that is present must match r in length.
    if (!level.rs.empty() && level.rs.size() != level.r.size())
        warn("\"rs\" has " + std::to_string(level.rs.size()) + " entries for " +
             std::to_string(level.r.size()) + " road cells");
    if (level.p.size() % 2 == 1) warn("\"p\" has an odd number of cells; the last has no pair");
    if (level.m.size() % 2 == 1) warn("\"m\" has an odd number of cells; the last has no pair");
    // The halved size ignores an odd last cell: five cells in m make two pairs, so two kinds are
    // expected and the odd cell is reported by the line above.
    if (level.t.size() != level.m.size() / 2)
        warn("\"t\" has " + std::to_string(level.t.size()) + " kinds for " +
             std::to_string(level.m.size() / 2) + " mirror pairs");
    for (std::size_t i = 0; i < level.s.size(); ++i)
        if (level.s[i].s.empty() || level.s[i].f.empty())
            warn("path " + std::to_string(i) + " has no start or no finish");
    for (std::size_t i = 0; i < level.s.size(); ++i)
        if (!PaletteEntry(level.s[i].c))
            warn("path " + std::to_string(i) + " has color " + std::to_string(level.s[i].c) +
                 ", outside the palette of " + std::to_string(PathPalette().size()));
    // The count doubles as the condition, so zero adds no warning.
    if (std::size_t off = CellsOffGrid(level))
        warn(std::to_string(off) + " cells are not playable on the grid and will be skipped");
    return warnings;
}

}  // namespace

// Cell counts here are distinct, while the lists within paths, rules and shuffle show their
// entries as stored, repeats included.
Json SummarizeLevel(const PuzzleLevel& level) {
    return {{"name", Optional(level.n)},
            {"author", Optional(level.a)},
            {"grid", {{"x", level.d.x}, {"y", level.d.y}}},
            {"goalType", EnumName(level.g)},
            {"finishType", EnumName(level.f)},
            {"colorType", EnumName(level.c)},
            {"cells",
             {{"road", DistinctCount(level.r)},
              {"tight", DistinctCount(level.rt)},
              {"grass", DistinctCount(level.rn)},
              {"prop", DistinctCount(level.h)},
              {"universal", DistinctCount(level.u)}}},
            {"paths", Paths(level)},
            {"rules", Rules(level)},
            {"shuffle", Shuffle(level)},
            {"warnings", Warnings(level)}};
}
