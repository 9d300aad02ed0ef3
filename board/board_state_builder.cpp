/*
 * Turns a parsed level document into the board a round starts from: a BoardState with the moving
 * parts, pointing to a shared, constant BoardLayout with the fixed ones. Document cells are first
 * converted to the bordered board grid, and what falls outside is dropped. A Builder then collects
 * tiles, paths, goals, pairs and locks, and keeps each tile under its original cell even after the
 * shuffle has moved it. Only the last step replaces those cells by consecutive tile ids, once it
 * is known which tiles were deleted.
 */
#include "board/board_state_builder.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "board/grid_geometry.h"
#include "board/level_document.h"

namespace {

constexpr std::int32_t kDeleted = -1;  // a start cell of `rs` that removes its tile

std::size_t Index(CellId cell) {
    return static_cast<std::size_t>(cell.value);
}

// A document cell on the board, as the layers convert it; none when it is not playable.
std::optional<CellId> BoardCell(std::int32_t id, GridDimensions grid) {
    std::int32_t cell = 0;
    if (!GridGeometry::ConvertId(id, cell, grid, GridGeometry::BorderedGridSize()))
        return std::nullopt;
    return CellId(cell);
}

// The shuffle takes ids of a document on the board's own grid as they stand.
std::optional<CellId> ShuffleCell(std::int32_t id, GridDimensions grid) {
    if (grid == GridGeometry::BorderedGridSize()) return CellId(id);
    return BoardCell(id, grid);
}

class Builder {
public:
    // Level and colors are held by reference and must outlive the builder. Build() can run only
    // once, because Finish() moves the layout out.
    Builder(const PuzzleLevel& level, std::span<const engine::Rgba> pathColors,
            const BoardStateOptions& options)
        : m_level(level), m_colors(pathColors) {
        m_layout.colorRule = level.c;
        m_layout.goalRule = level.g;
        m_layout.finishType = level.f;
        m_layout.carCollisionAllowed = options.carCollisionAllowed;
    }

    BoardState Build() {
        // The checks run first because later steps read the path colors, the first start and
        // finish of a path, and the mirror kinds without testing them.
        CheckPathCells(m_level, m_colors.size());
        CheckMirrorKinds(m_level);
        PlaceRoads();
        for (std::int32_t id : m_level.h)
            if (auto cell = BoardCell(id, m_level.d)) m_layout.prop[Index(*cell)] = true;
        for (const StartBlockData& path : m_level.s) PlacePath(path);
        for (std::int32_t id : m_level.u)
            if (auto cell = BoardCell(id, m_level.d)) AddUniversalGoal(*cell, true);
        // With the universal finish type, the finishes of every path become shared goals, marked
        // as finishes by the false. This runs before PairPaths(), so PathAt() no longer finds a
        // path by its finish cell in such a level.
        if (m_level.f == FinishType::Universal)
            for (PathData& path : m_layout.paths) {
                for (CellId finish : path.finishes) AddUniversalGoal(finish, false);
                path.finishes.clear();
            }
        PairPaths();
        PairTiles();
        Shuffle();
        return Finish();
    }

private:
    // A tile while it is being built. The map key is its original cell; the cell field is where it
    // stands at the start, and only the shuffle makes the two differ.
    struct Tile {
        bool walkable = true;
        CellId cell;
        bool deleted = false;
        TileMovement moveType = TileMovement::XZ;
        CellId mirror;  // by original cell
        MirrorMovement mirrorType = MirrorMovement::None;
        std::vector<CellId> lockedTiles;  // by original cell
        engine::Rgba lockColor = engine::Rgba::White();
        bool locked = false;
    };

    void PlaceRoads() {
        auto place = [this](std::int32_t id, bool walkable) {
            auto cell = BoardCell(id, m_level.d);
            if (!cell) return;
            Tile tile;
            tile.walkable = walkable;
            tile.cell = *cell;
            m_tiles[*cell] = tile;
        };
        // The rn tiles are laid second and overwrite the whole entry, so a cell named in both
        // lists ends up not walkable.
        for (std::int32_t id : m_level.r) place(id, true);
        for (std::int32_t id : m_level.rn) place(id, false);
    }

    void PlacePath(const StartBlockData& data) {
        // Counted before the path can be dropped, so the index keeps matching the document: if the
        // second of three paths is dropped, the others keep 0 and 2 while they sit at 0 and 1 in
        // the layout.
        const std::int32_t documentIndex = m_documentIndex++;
        auto start = BoardCell(data.s.front(), m_level.d);
        auto finish = BoardCell(data.f.front(), m_level.d);
        // A path without its start or its main finish on the board is dropped whole.
        if (!start || !finish) return;
        PathData path;
        path.documentIndex = documentIndex;
        path.colorIndex = data.c;
        path.color = m_colors[static_cast<std::size_t>(data.c)];
        path.start = *start;
        // The first id is the main start, so the alternatives begin at the second. A path with a
        // single start keeps altStarts empty.
        for (auto id = data.s.begin() + 1; id != data.s.end(); ++id)
            if (auto cell = BoardCell(*id, m_level.d)) path.altStarts.push_back(*cell);
        // The start cell is offered among the alternatives, so the car can come back to it.
        if (!path.altStarts.empty()) path.altStarts.insert(path.altStarts.begin(), *start);
        for (std::int32_t id : data.r)
            if (auto cell = BoardCell(id, m_level.d)) path.required.push_back(*cell);
        for (auto id = data.f.begin() + 1; id != data.f.end(); ++id)
            if (auto cell = BoardCell(*id, m_level.d)) path.finishes.push_back(*cell);
        // The main finish goes last: finishes 7, 8, 9 in the document are stored in the order 8,
        // 9, 7.
        path.finishes.push_back(*finish);
        m_layout.paths.push_back(std::move(path));
    }

    void AddUniversalGoal(CellId cell, bool notFinish) {
        // The size before the push is the index the new goal will have.
        m_layout.uniGoalAt[Index(cell)] = static_cast<std::int16_t>(m_layout.universalGoals.size());
        m_layout.universalGoals.push_back({cell, notFinish});
    }

    // The path with a block on the cell.
    std::optional<std::size_t> PathAt(CellId cell) const {
        // The first path in layout order wins when several have a block on the cell.
        for (std::size_t p = 0; p < m_layout.paths.size(); ++p) {
            const PathData& path = m_layout.paths[p];
            for (const auto* cells : {&path.altStarts, &path.required, &path.finishes})
                if (std::find(cells->begin(), cells->end(), cell) != cells->end()) return p;
            if (path.start == cell) return p;
        }
        return std::nullopt;
    }

    // Pairs are laid like the rules layer lays them: a cell belongs to one pair at most, and a
    // later pair that uses it replaces the earlier one.
    template <class Pair>
    static void Replace(std::vector<Pair>& pairs, Pair pair) {
        // Either end of the new pair may clash with either end of an old one. With (1,2) and (3,4)
        // in the list, adding (2,3) removes both.
        std::erase_if(pairs, [&](const Pair& other) {
            return other.master == pair.master || other.master == pair.slave ||
                   other.slave == pair.master || other.slave == pair.slave;
        });
        pairs.push_back(pair);
    }

    struct PathPair {
        CellId master, slave;
    };

    // Collects the pairs first and applies them afterwards, so a pair that was replaced leaves no
    // prerequisite behind. Both ends must lie on two different paths.
    void PairPaths() {
        std::vector<PathPair> pairs;
        auto add = [&](std::int32_t master, std::int32_t slave) {
            auto a = BoardCell(master, m_level.d), b = BoardCell(slave, m_level.d);
            if (!a || !b) return;
            auto from = PathAt(*a), to = PathAt(*b);
            if (from && to && *from != *to) Replace(pairs, PathPair{*a, *b});
        };
        // Writing i + 1 < size skips a last id without a partner and also holds for an empty list,
        // where size - 1 would wrap around.
        for (std::size_t i = 0; i + 1 < m_level.p.size(); i += 2)
            add(m_level.p[i], m_level.p[i + 1]);
        // A mirror pair of no kind is a prerequisite pair.
        for (std::size_t k = 0; k < m_level.m.size() / 2; ++k)
            if (m_level.t[k] == MirrorMovement::None) add(m_level.m[2 * k], m_level.m[2 * k + 1]);
        // PathAt() cannot come back empty here: add() found a path for both cells, and the paths
        // have not changed since. The slave path waits for the master path.
        for (const PathPair& pair : pairs)
            m_layout.paths[*PathAt(pair.slave)].prerequisite =
                PathId(static_cast<std::int32_t>(*PathAt(pair.master)));
    }

    struct TilePair {
        CellId master, slave;
        MirrorMovement kind;
    };

    void PairTiles() {
        std::vector<TilePair> pairs;
        for (std::size_t k = 0; k < m_level.m.size() / 2; ++k) {
            if (m_level.t[k] == MirrorMovement::None) continue;
            auto a = BoardCell(m_level.m[2 * k], m_level.d);
            auto b = BoardCell(m_level.m[2 * k + 1], m_level.d);
            // Both tiles must exist, because the operator[] calls below would otherwise create an
            // entry for a cell without a tile.
            if (a && b && *a != *b && m_tiles.contains(*a) && m_tiles.contains(*b))
                Replace(pairs, TilePair{*a, *b, m_level.t[k]});
        }
        // Replace() left each cell in one pair at most, so no tile's partner is overwritten here.
        // The link is set in both directions with the same kind.
        for (const TilePair& pair : pairs) {
            m_tiles[pair.master].mirror = pair.slave;
            m_tiles[pair.slave].mirror = pair.master;
            m_tiles[pair.master].mirrorType = m_tiles[pair.slave].mirrorType = pair.kind;
        }
    }

    void Shuffle() {
        // The lists r and rs run in parallel: the tile laid at r[i] starts at rs[i]. Tiles beyond
        // the shorter list stay where they were laid.
        const std::size_t count = std::min(m_level.r.size(), m_level.rs.size());
        for (std::size_t i = 0; i < count; ++i) {
            auto tile = ShuffleCell(m_level.r[i], m_level.d);
            auto found = tile ? m_tiles.find(*tile) : m_tiles.end();
            if (found == m_tiles.end()) continue;
            // Tested before the conversion, since ShuffleCell() would pass -1 on as a cell when
            // the document uses the board's own grid.
            if (m_level.rs[i] == kDeleted) {
                found->second.deleted = true;
            } else if (auto start = ShuffleCell(m_level.rs[i], m_level.d)) {
                // Only the position changes, not the map key. With r[i] = 40 and rs[i] = 55 on the
                // board's own grid, the tile stands on 55 but locks, mirrors and move types still
                // find it under 40.
                found->second.cell = *start;
            }
        }
        for (const LockBlockData& lock : m_level.l) {
            auto master = ShuffleCell(lock.m, m_level.d);
            auto key = master ? m_tiles.find(*master) : m_tiles.end();
            // A deleted tile is gone before the locks are set.
            if (key == m_tiles.end() || key->second.deleted) continue;
            for (std::int32_t id : lock.s) {
                auto cell = ShuffleCell(id, m_level.d);
                auto locked = cell ? m_tiles.find(*cell) : m_tiles.end();
                // A tile cannot lock itself, and a cell without a tile is passed over. A deleted
                // tile can still get into the list; Finish() leaves it out.
                if (locked == m_tiles.end() || locked == key) continue;
                if (std::find(key->second.lockedTiles.begin(), key->second.lockedTiles.end(),
                              *cell) == key->second.lockedTiles.end())
                    key->second.lockedTiles.push_back(*cell);
                // Lock colors: the universal color, then the path palette.
                if (lock.c == 0)
                    key->second.lockColor = engine::Rgba::White();
                else if (lock.c > 0 && static_cast<std::size_t>(lock.c) <= m_colors.size())
                    key->second.lockColor = m_colors[static_cast<std::size_t>(lock.c - 1)];
                locked->second.locked = true;
            }
        }
        for (const MoveTypeData& type : m_level.mt)
            if (auto cell = ShuffleCell(type.t, m_level.d))
                if (auto found = m_tiles.find(*cell); found != m_tiles.end())
                    found->second.moveType = static_cast<TileMovement>(type.m);
    }

    BoardState Finish() {
        // Ids follow the order of the original cells without gaps: for tiles from 20, 21 and 22
        // with 21 deleted, 20 gets id 0 and 22 gets id 1.
        std::map<CellId, TileId> ids;  // original cell -> id, deleted tiles left out
        for (const auto& [original, tile] : m_tiles)
            if (!tile.deleted) ids.emplace(original, TileId(static_cast<std::int32_t>(ids.size())));
        auto idOf = [&](CellId original) {
            auto found = ids.find(original);
            return found == ids.end() ? TileId() : found->second;
        };
        BoardState state;
        state.tileAt.assign(board_grid::kCellCount, -1);
        state.pathGrid.assign(board_grid::kCellCount, CellRecord{});
        // This loop must walk the same map and skip the same tiles as the one that gave out the
        // ids, since an id is the position in both layout.tiles and state.tiles.
        for (const auto& [original, tile] : m_tiles) {
            if (tile.deleted) continue;
            TileData data;
            data.original = original;
            data.walkable = tile.walkable;
            data.mirror = idOf(tile.mirror);
            // A tile whose partner was deleted gets an invalid id from idOf(), and so loses its
            // mirror kind too.
            data.mirrorType = data.mirror.valid() ? tile.mirrorType : MirrorMovement::None;
            for (CellId locked : tile.lockedTiles)
                if (TileId id = idOf(locked); id.valid()) data.lockedTiles.push_back(id);
            data.lockColor = tile.lockColor;
            m_layout.tiles.push_back(std::move(data));
            TileState moving;
            moving.cell = moving.origin = tile.cell;
            moving.moveType = tile.moveType;
            moving.maxMove = m_level.mm;
            moving.locked = tile.locked;
            // A tile that starts on an unplayable cell still gets its state, but is not entered in
            // tileAt, where -1 stands for no tile.
            if (board_grid::IsPlayable(tile.cell))
                state.tileAt[Index(tile.cell)] = static_cast<std::int16_t>(state.tiles.size());
            state.tiles.push_back(moving);
        }
        for (const PathData& path : m_layout.paths) {
            PathState progress;
            // A path that waits for another starts inactive.
            progress.active = !path.prerequisite.valid();
            progress.passed.assign(path.required.size(), false);
            state.paths.push_back(std::move(progress));
        }
        state.uniClaimed.assign(m_layout.universalGoals.size(), false);
        // The move empties m_layout, so everything read from it, such as the number of goals, has
        // to come before.
        state.layout = std::make_shared<const BoardLayout>(std::move(m_layout));
        return state;
    }

    const PuzzleLevel& m_level;
    std::span<const engine::Rgba> m_colors;
    BoardLayout m_layout;
    std::map<CellId, Tile> m_tiles;  // by original cell
    std::int32_t m_documentIndex = 0;
};

}  // namespace

BoardState BoardStateFromLevel(const PuzzleLevel& level, std::span<const engine::Rgba> pathColors,
                               const BoardStateOptions& options) {
    // The temporary builder lives until the end of this statement, so its references to the
    // arguments stay valid throughout.
    return Builder(level, pathColors, options).Build();
}
