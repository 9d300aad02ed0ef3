/*
 * Finds a shortest solution by repeated depth-first searches with a growing limit. Run takes the
 * first limit from MoveBound and calls Dfs; Dfs asks Candidates for moves, lets ApplyInPlace turn
 * down those the model does not allow, and records in m_next the smallest total that went over the
 * limit, which becomes the next limit. The table of boards, keyed by KeyOf, lives through the
 * rounds, while m_moves and m_next start anew in each. A budget that runs out unwinds the
 * recursion and leaves the outcome Unknown.
 */
#include "solver/solver.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <unordered_map>

#include "board/model/apply.h"
#include "solver/move_bound.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint64_t kClockEvery = 256;  // boards between looks at the clock

// What tells two boards apart, packed: the tiles' cells and locks, each path's cells and goal
// progress, the universal goals claimed. The tiles' reach and axes stay the same in a round,
// and the cells' color records follow from the paths.
std::string KeyOf(const BoardState& state) {
    std::string key;
    key.reserve(2 * state.tiles.size() + 8 * state.paths.size() + 16);
    auto put16 = [&key](std::int32_t value) {
        key.push_back(static_cast<char>(value & 0xff));
        key.push_back(static_cast<char>((value >> 8) & 0xff));
    };
    // Bit 15 holds the lock: cell 40 gives 0x0028, or 0x8028 when locked.
    for (const TileState& tile : state.tiles) put16(tile.cell.value | (tile.locked ? 0x8000 : 0));
    for (const PathState& path : state.paths) {
        // The length comes first because the list varies in size: without it, cells and the
        // progress words after them could line up with those of another board.
        put16(static_cast<std::int32_t>(path.cells.size()));
        for (CellId cell : path.cells) put16(cell.value);
        put16(path.orderedPassed);
        std::int32_t flags = (path.active ? 1 : 0) | (path.reached ? 2 : 0);
        for (std::size_t k = 0; k < path.passed.size(); ++k)
            if (path.passed[k]) flags |= 4 << k;
        put16(flags);
    }
    std::int32_t claimed = 0, bit = 0;
    for (bool each : state.uniClaimed) {
        if (each) claimed |= 1 << bit;
        // Fifteen goals to a word keep bit 15 free for the won flag below. With 20 goals the first
        // word holds goals 0 to 14 and the last one 15 to 19.
        if (++bit == 15) {
            put16(claimed);
            claimed = bit = 0;
        }
    }
    put16(claimed | (state.won ? 0x8000 : 0));
    return key;
}

// Everything a player can try on this board: tile steps onto free neighbours, car steps onto
// neighbours (forward or back), alternative starts. The model decides which are allowed.
std::vector<Move> Candidates(const BoardState& state) {
    std::vector<Move> moves;
    const BoardLayout& layout = *state.layout;
    auto neighbours = [](CellId cell) {
        return std::array<CellId, 4>{
            board_grid::Offset(cell, 1, 0), board_grid::Offset(cell, -1, 0),
            board_grid::Offset(cell, 0, 1), board_grid::Offset(cell, 0, -1)};
    };
    for (std::size_t t = 0; t < state.tiles.size(); ++t) {
        const TileState& tile = state.tiles[t];
        if (tile.locked || tile.moveType == TileMovement::None) continue;
        for (CellId next : neighbours(tile.cell))
            if (board_grid::IsPlayable(next) && !state.IsTaken(next) &&
                !layout.prop[static_cast<std::size_t>(next.value)])
                moves.emplace_back(TileStep{TileId(static_cast<std::int32_t>(t)), next});
    }
    for (std::size_t p = 0; p < state.paths.size(); ++p) {
        const PathState& path = state.paths[p];
        if (!path.active || path.cells.empty()) continue;
        const PathId id(static_cast<std::int32_t>(p));
        for (CellId next : neighbours(path.cells.back()))
            if (board_grid::IsPlayable(next)) moves.emplace_back(CarStep{id, next});
        for (CellId start : layout.paths[p].altStarts)
            if (start != path.cells.front()) moves.emplace_back(AltStart{id, start});
    }
    return moves;
}

class Search {
public:
    Search(const BoardState& root, const SolverBudget& budget)
        : m_bound(root), m_budget(budget), m_deadline(Deadline(budget.seconds)) {}

    SolverResult Run(const BoardState& root) {
        SolverResult result;
        std::int32_t bound = m_bound(root);
        while (bound != MoveBound::kNever) {
            ++m_iteration;
            m_next = MoveBound::kNever;
            m_moves.clear();
            if (Dfs(root, 0, bound)) {
                result.outcome = SolverResult::Outcome::Solved;
                result.moves = m_moves;
                result.par = m_found;
                break;
            }
            if (m_outOfBudget) break;
            // No solution costs less than the smallest total cut off, so the limit can jump
            // straight there: after limit 10 with 12 and 14 cut off, it is 12. If nothing was cut
            // off, m_next is still kNever, which ends the loop as proof that no win exists.
            bound = m_next;
        }
        if (bound == MoveBound::kNever) result.outcome = SolverResult::Outcome::Unsolvable;
        result.nodes = m_nodes;
        return result;
    }

private:
    // An entry holds for one round of the search: a wider limit may open children that were cut
    // off before.
    struct Seen {
        std::uint32_t iteration = 0;
        std::int32_t moves = 0;
    };
    struct Child {
        std::int32_t f = 0;
        std::int32_t h = 0;
        std::int32_t cost = 0;
        Move move;
        BoardState state;
    };

    static Clock::time_point Deadline(double seconds) {
        return Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double>(std::max(seconds, 0.0)));
    }

    bool OverBudget() {
        // The flag stays set, so the calls further up the stack stop as well.
        if (m_outOfBudget) return true;
        // The table's size is compared each time, the clock only at nodes 256, 512 and so on.
        if (m_seen.size() > m_budget.maxBoards ||
            (m_nodes % kClockEvery == 0 && Clock::now() > m_deadline))
            m_outOfBudget = true;
        return m_outOfBudget;
    }

    // Depth first within the bound; a board seen before in this round of the search with as
    // few moves is not searched again.
    bool Dfs(const BoardState& state, std::int32_t g, std::int32_t bound) {
        if (state.won) {
            m_found = g;
            return true;
        }
        auto [seen, added] = m_seen.try_emplace(KeyOf(state), Seen{m_iteration, g});
        if (!added) {
            // The earlier visit had at least as much of the limit left, so this one can find
            // nothing new. This also ends loops, such as a tile stepping out and back.
            if (seen->second.iteration == m_iteration && seen->second.moves <= g) return false;
            seen->second = {m_iteration, g};
        }
        ++m_nodes;
        if (OverBudget()) return false;

        std::vector<Child> children;
        for (const Move& move : Candidates(state)) {
            BoardState next = state;
            if (!ApplyInPlace(next, move)) continue;
            const std::int32_t h = m_bound(next);
            if (h == MoveBound::kNever) continue;
            const std::int32_t cost = next.moves - state.moves;
            children.push_back({g + cost + h, h, cost, move, std::move(next)});
        }
        // On equal totals the child with the smaller estimate goes first, as it seems nearer to
        // the win.
        std::sort(children.begin(), children.end(), [](const Child& a, const Child& b) {
            return a.f != b.f ? a.f < b.f : a.h < b.h;
        });
        for (const Child& child : children) {
            // The children are sorted by f, so this one has the smallest total over the limit and
            // those after it are over it too.
            if (child.f > bound) {
                m_next = std::min(m_next, child.f);
                break;
            }
            m_moves.push_back(child.move);
            // On success m_moves is left as it stands, from root to win, for Run to copy.
            if (Dfs(child.state, g + child.cost, bound)) return true;
            m_moves.pop_back();
            if (m_outOfBudget) return false;
        }
        return false;
    }

    MoveBound m_bound;
    SolverBudget m_budget;
    // Declared after m_bound, so the time starts once the bound's tables are built.
    Clock::time_point m_deadline;
    std::unordered_map<std::string, Seen> m_seen;
    std::vector<Move> m_moves;
    std::uint32_t m_iteration = 0;
    std::int32_t m_next = MoveBound::kNever;
    std::int32_t m_found = 0;
    std::uint64_t m_nodes = 0;
    bool m_outOfBudget = false;
};

}  // namespace

SolverResult Solve(const BoardState& state, const SolverBudget& budget) {
    Search search(state, budget);
    return search.Run(state);
}

const char* OutcomeName(SolverResult::Outcome outcome) {
    // In the order of the outcomes.
    static constexpr const char* kNames[] = {"solved", "unsolvable", "unknown"};
    return kNames[static_cast<std::size_t>(outcome)];
}
