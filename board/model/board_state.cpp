/*
 * Answers what stands on a cell by combining the state's tables with the shared layout, and
 * compares and hashes whole states for searches. States that SameBoard calls equal must hash
 * alike, so BoardHash may use only what SameBoard compares or what follows from it.
 */
#include "board/model/board_state.h"

namespace {

std::size_t Index(CellId cell) {
    return static_cast<std::size_t>(cell.value);
}

// FNV-style mixing: cheap, and good enough for sets of states.
class Hasher {
public:
    // The running hash is mixed into each step, so order matters: 40 then 41 normally gives
    // another result than 41 then 40.
    void Add(std::uint64_t value) {
        m_hash ^= value + 0x9e3779b97f4a7c15ull + (m_hash << 6) + (m_hash >> 2);
    }
    std::size_t value() const { return static_cast<std::size_t>(m_hash); }

private:
    std::uint64_t m_hash = 1469598103934665603ull;
};

}  // namespace

// The tables cover all 19 x 15 = 285 cells, border included, so any id on the grid can index them.
BoardLayout::BoardLayout()
    : prop(board_grid::kCellCount, false),
      roadProp(board_grid::kCellCount, false),
      uniGoalAt(board_grid::kCellCount, -1) {}

std::optional<TileId> BoardState::TileOn(CellId cell) const {
    if (!board_grid::IsPlayable(cell) || tileAt[Index(cell)] < 0) return std::nullopt;
    return TileId(tileAt[Index(cell)]);
}

bool BoardState::IsWalkable(CellId cell) const {
    if (!board_grid::IsPlayable(cell)) return false;
    if (layout->roadProp[Index(cell)]) return true;
    const std::int16_t tile = tileAt[Index(cell)];
    return tile >= 0 && layout->tiles[static_cast<std::size_t>(tile)].walkable;
}

// A plain prop is not counted here; whoever moves a tile has to check the layout's prop table as
// well.
bool BoardState::IsTaken(CellId cell) const {
    return board_grid::IsPlayable(cell) &&
           (tileAt[Index(cell)] >= 0 || layout->roadProp[Index(cell)]);
}

CellId BoardState::CarCell(PathId path) const {
    const std::vector<CellId>& cells = paths[path.value].cells;
    return cells.empty() ? layout->paths[path.value].start : cells.back();
}

// When several cars share a cell, the one with the lowest path id is returned.
std::optional<PathId> BoardState::CarOn(CellId cell) const {
    for (std::size_t p = 0; p < paths.size(); ++p) {
        const PathId path(static_cast<std::int32_t>(p));
        if (CarCell(path) == cell) return path;
    }
    return std::nullopt;
}

std::int32_t BoardState::cellCount() const {
    std::int32_t count = 0;
    for (std::int32_t id = 0; id < board_grid::kCellCount; ++id)
        if (IsWalkable(CellId(id))) ++count;
    return count;
}

bool SameBoard(const BoardState& a, const BoardState& b) {
    // Layouts are compared by address, so states built separately from one level never match.
    return a.layout == b.layout && a.tiles == b.tiles && a.paths == b.paths &&
           a.pathGrid == b.pathGrid && a.uniClaimed == b.uniClaimed &&
           a.goalsReached == b.goalsReached && a.won == b.won;
}

std::size_t BoardHash(const BoardState& state) {
    // The cell records follow from the paths, and the tiles' table from the tiles: hashing
    // the tiles and paths is enough.
    Hasher hash;
    // Each field gets its own bits: cell 20 with origin 21 fills the low 32 bits with 21 * 65536 +
    // 20 = 1376276. Values that did overlap would cost extra collisions, not wrong matches.
    for (const TileState& tile : state.tiles)
        hash.Add(static_cast<std::uint64_t>(tile.cell.value) |
                 static_cast<std::uint64_t>(tile.origin.value) << 16 |
                 static_cast<std::uint64_t>(tile.moveType) << 32 |
                 static_cast<std::uint64_t>(tile.maxMove) << 36 |
                 static_cast<std::uint64_t>(tile.locked) << 60);
    for (const PathState& path : state.paths) {
        // The length goes in before the cells, so the hash also depends on where one path ends and
        // the next begins.
        hash.Add(path.cells.size() | static_cast<std::uint64_t>(path.active) << 32 |
                 static_cast<std::uint64_t>(path.reached) << 33 |
                 static_cast<std::uint64_t>(path.orderedPassed) << 34);
        for (CellId cell : path.cells) hash.Add(static_cast<std::uint64_t>(cell.value));
        for (bool passed : path.passed) hash.Add(passed);
    }
    for (bool claimed : state.uniClaimed) hash.Add(claimed);
    // The won flag is compared but not hashed; states differing only there collide and SameBoard
    // tells them apart.
    hash.Add(static_cast<std::uint64_t>(state.goalsReached));
    return hash.value();
}
