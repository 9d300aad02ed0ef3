/*
 * Computes the bound in two stages. The constructor fixes what holds for the whole round: base
 * weights, neighbour lists, the sets of paths that cannot meet, and a distance map for each leg. A
 * call then lays the current tiles over the base weights and asks BoundOf for one path at a time;
 * BoundOf finds the open checkpoints, Chain strings the legs together and Distance searches one
 * leg. The weights and search arrays are mutable scratch shared by these const methods, so
 * Distance needs the m_weights that operator() has just filled, and one object serves one call at
 * a time.
 */
#include "solver/move_bound.h"

#include <algorithm>
#include <deque>

#include "board/model/occupancy_rule.h"

namespace {

constexpr std::uint8_t kBlocked = 0;  // a weight: no route enters the cell
constexpr std::uint8_t kRoad = 1;     // the car's step
constexpr std::uint8_t kEmpty = 2;    // a tile steps in, then the car
constexpr std::uint8_t kGrass = 3;    // the grass steps away, a tile steps in, then the car
// Must stay above the largest weight: with 4 buckets the distances d to d + 3 have a place of
// their own.
constexpr std::size_t kBuckets = kGrass + 1;

std::size_t Index(CellId cell) {
    return static_cast<std::size_t>(cell.value);
}

// The cells a tile can ever stand on in this round: its axis and reach around its origin.
void MarkReach(const TileState& tile, std::vector<std::uint8_t>& base, const BoardLayout& layout) {
    base[Index(tile.cell)] = kEmpty;
    if (tile.moveType == TileMovement::None) return;
    // A negative maxMove counts as 0 and leaves just the origin. With maxMove 2 on the X axis the
    // loops keep dz = 0 and dx from -2 to 2, at most five cells.
    const std::int32_t reach = std::max(tile.maxMove, 0);
    for (std::int32_t dz = -reach; dz <= reach; ++dz)
        for (std::int32_t dx = -reach; dx <= reach; ++dx) {
            if (tile.moveType == TileMovement::X && dz != 0) continue;
            if (tile.moveType == TileMovement::Z && dx != 0) continue;
            const CellId cell = board_grid::Offset(tile.origin, dx, dz);
            if (board_grid::IsPlayable(cell) && !layout.prop[Index(cell)])
                base[Index(cell)] = kEmpty;
        }
}

std::vector<CellId> FinishesOf(const BoardState& state, std::size_t path) {
    const BoardLayout& layout = *state.layout;
    if (layout.finishType != FinishType::Universal) return layout.paths[path].finishes;
    std::vector<CellId> finishes;
    for (const UniversalGoal& goal : layout.universalGoals)
        if (!goal.notFinish) finishes.push_back(goal.cell);
    return finishes;
}

// Whether two paths' cars can ever stand on one cell's record together.
bool CanShare(const BoardLayout& layout, std::size_t a, std::size_t b) {
    switch (layout.colorRule) {
        case ColorType::Exclusive:
            return false;
        case ColorType::Additive:
            return AdditiveOccupancy::IsValidColor(layout.paths[a].color + layout.paths[b].color);
        case ColorType::NoColor:
            break;
    }
    return true;
}

// Every set of paths no two of which can share a cell; with many paths, single ones only.
std::vector<std::uint32_t> ApartSets(const BoardState& state) {
    // The loop below visits 2^count - 1 sets, 4095 at twelve paths, and the sets it keeps are
    // summed again on each bound. Falling back to single paths makes the bound lower, which leaves
    // it valid.
    constexpr std::size_t kMostPaths = 12;
    const std::size_t count = state.paths.size();
    std::vector<std::uint32_t> sets;
    if (count > kMostPaths) {
        for (std::size_t p = 0; p < count && p < 32; ++p) sets.push_back(1u << p);
        return sets;
    }
    // The bits of `set` name its paths. A single path has no pair to fail and is kept. Three
    // exclusive paths give all 7 sets, three without colors just 1, 2 and 4.
    for (std::uint32_t set = 1; set < (1u << count); ++set) {
        bool apart = true;
        for (std::size_t a = 0; a < count && apart; ++a)
            for (std::size_t b = a + 1; b < count && apart; ++b)
                if ((set & (1u << a)) && (set & (1u << b)) && CanShare(*state.layout, a, b))
                    apart = false;
        if (apart) sets.push_back(set);
    }
    return sets;
}

// kNever is the largest int32, so adding to it would overflow; an unreachable part keeps the sum
// unreachable.
std::int32_t Add(std::int32_t a, std::int32_t b) {
    return a == MoveBound::kNever || b == MoveBound::kNever ? MoveBound::kNever : a + b;
}

}  // namespace

MoveBound::MoveBound(const BoardState& state)
    : m_base(board_grid::kCellCount, kBlocked),
      m_neighbours(board_grid::kCellCount),
      m_revisits(state.layout->colorRule == ColorType::NoColor),
      m_weights(board_grid::kCellCount, kBlocked),
      m_distance(board_grid::kCellCount, 0),
      m_stamp(board_grid::kCellCount, 0),
      m_buckets(kBuckets) {
    const BoardLayout& layout = *state.layout;
    for (std::size_t t = 0; t < state.tiles.size(); ++t)
        if (layout.tiles[t].walkable) MarkReach(state.tiles[t], m_base, layout);
    for (std::int32_t id = 0; id < board_grid::kCellCount; ++id) {
        const CellId cell(id);
        // Set after the tiles' reach is marked, so the weight of a road wins where both apply.
        if (layout.roadProp[Index(cell)]) m_base[Index(cell)] = kRoad;
        std::size_t n = 0;
        // Filled from the front with -1 in the unused places, so the searches can stop at the
        // first negative entry.
        m_neighbours[Index(cell)].fill(-1);
        if (!board_grid::IsPlayable(cell)) continue;
        for (const CellId next : {board_grid::Offset(cell, 1, 0), board_grid::Offset(cell, -1, 0),
                                  board_grid::Offset(cell, 0, 1), board_grid::Offset(cell, 0, -1)})
            if (board_grid::IsPlayable(next))
                m_neighbours[Index(cell)][n++] = static_cast<std::int16_t>(next.value);
    }
    m_apart = ApartSets(state);
    for (std::size_t p = 0; p < state.paths.size(); ++p) {
        PathGoals goals;
        goals.checkpoints = layout.paths[p].required;
        if (layout.goalRule == GoalType::Goal) goals.checkpoints.clear();
        for (CellId checkpoint : goals.checkpoints) goals.legs.push_back(MakeGoal({checkpoint}));
        // The finish leg goes last: Chain takes it with legs.back() and finds the others by
        // checkpoint index.
        goals.legs.push_back(MakeGoal(FinishesOf(state, p)));
        m_paths.push_back(std::move(goals));
    }
}

// Plain distances need no tiles: every cell a road can ever be on costs one step.
MoveBound::Goal MoveBound::MakeGoal(const std::vector<CellId>& cells) const {
    Goal goal{std::vector<bool>(board_grid::kCellCount, false),
              std::vector<std::int32_t>(board_grid::kCellCount, kNever)};
    // Breadth first, outward from the goal cells together. A step costs the same both ways, so the
    // distance found is also the one towards the goal: in a row of three cells with the goal at
    // one end, plain becomes 0, 1, 2.
    std::deque<std::int16_t> open;
    for (CellId cell : cells) {
        if (!board_grid::IsPlayable(cell)) continue;
        goal.cells[Index(cell)] = true;
        if (m_base[Index(cell)] == kBlocked) continue;
        goal.plain[Index(cell)] = 0;
        open.push_back(static_cast<std::int16_t>(cell.value));
    }
    while (!open.empty()) {
        const std::int16_t cell = open.front();
        open.pop_front();
        const std::int32_t steps = goal.plain[static_cast<std::size_t>(cell)] + 1;
        for (std::int16_t next : m_neighbours[static_cast<std::size_t>(cell)]) {
            if (next < 0) break;
            const auto at = static_cast<std::size_t>(next);
            // kNever doubles as "not visited yet". In breadth-first order the first value a cell
            // gets is its smallest, so it is not touched again.
            if (m_base[at] == kBlocked || goal.plain[at] != kNever) continue;
            goal.plain[at] = steps;
            open.push_back(next);
        }
    }
    return goal;
}

std::int32_t MoveBound::operator()(const BoardState& state) const {
    if (state.won) return 0;
    // Starts afresh from the weights without tiles, as the tiles may have moved since the last
    // call. The loop must bind `tile` by reference, because its index into the layout comes from
    // its address.
    m_weights = m_base;
    for (const TileState& tile : state.tiles)
        if (board_grid::IsPlayable(tile.cell))
            m_weights[Index(tile.cell)] =
                state.layout->tiles[static_cast<std::size_t>(&tile - state.tiles.data())].walkable
                    ? kRoad
                    : kGrass;
    std::int64_t plain = 0;
    std::vector<std::int64_t> tilePart(state.paths.size(), 0);
    for (std::size_t p = 0; p < state.paths.size(); ++p) {
        const PathBound bound = BoundOf(state, PathId(static_cast<std::int32_t>(p)));
        if (bound.weighted == kNever) return kNever;
        plain += bound.plain;
        tilePart[p] = bound.weighted - bound.plain;
    }
    // Two paths with weighted 7 and 6 and plain 4 and 5 have tile parts 3 and 1. If they are apart
    // the bound is 9 + 4 = 13; if they may share a cell, one tile move could serve both, and it is
    // 9 + 3 = 12.
    std::int64_t tiles = 0;
    for (std::uint32_t set : m_apart) {
        std::int64_t sum = 0;
        for (std::size_t p = 0; p < tilePart.size(); ++p)
            if (set & (1u << p)) sum += tilePart[p];
        tiles = std::max(tiles, sum);
    }
    // Capped one below kNever, so that a large finite sum is not read as unreachable.
    return static_cast<std::int32_t>(std::min<std::int64_t>(plain + tiles, kNever - 1));
}

MoveBound::PathBound MoveBound::BoundOf(const BoardState& state, PathId path) const {
    const PathData& data = state.path(path);
    const PathState& progress = state.paths[path.value];
    const PathGoals& goals = m_paths[static_cast<std::size_t>(path.value)];
    if (progress.cells.empty()) return {kNever, kNever};

    // The checkpoints still to pass, by index into the path's list.
    std::vector<std::size_t> open;
    const GoalType rule = state.layout->goalRule;
    for (std::size_t k = 0; k < goals.checkpoints.size(); ++k) {
        // Ordered goals keep a count, so the first orderedPassed checkpoints are done. Otherwise
        // there are flags, and an index past their end counts as still open.
        const bool passed = rule == GoalType::OrderedGoal
                                ? static_cast<std::int32_t>(k) < progress.orderedPassed
                                : k < progress.passed.size() && progress.passed[k];
        if (!passed) open.push_back(k);
    }
    const bool ordered = rule == GoalType::OrderedGoal;
    // A path that may cover a cell twice could fill one cell for two legs of its route.
    const bool weighLegs = !(m_revisits && !open.empty());

    // An alternative start moves the head for free, as far as a bound can tell.
    PathBound best = Chain(progress.cells.back(), goals, open, ordered, weighLegs);
    // The two minimums may come from different starts. The total uses weighted for the paths of
    // the chosen set and plain for the rest, so each has to be a lower bound by itself, not the
    // pair.
    if (progress.active)
        for (CellId start : data.altStarts) {
            const PathBound other = Chain(start, goals, open, ordered, weighLegs);
            best.weighted = std::min(best.weighted, other.weighted);
            best.plain = std::min(best.plain, other.plain);
        }
    return best;
}

MoveBound::PathBound MoveBound::Chain(CellId head, const PathGoals& goals,
                                      const std::vector<std::size_t>& open, bool ordered,
                                      bool weighLegs) const {
    const Goal& finishes = goals.legs.back();
    auto leg = [&](CellId from, const Goal& to) {
        const std::int32_t plain = to.plain[Index(from)];
        // Without weighing, plain stands in for both, which makes this leg's tile part 0.
        return PathBound{weighLegs ? Distance(from, to) : plain, plain};
    };
    if (open.empty()) return leg(head, finishes);
    PathBound total;
    if (ordered) {
        CellId from = head;
        for (std::size_t k : open) {
            const PathBound step = leg(from, goals.legs[k]);
            total = {Add(total.weighted, step.weighted), Add(total.plain, step.plain)};
            from = goals.checkpoints[k];
        }
        const PathBound last = leg(from, finishes);
        return {Add(total.weighted, last.weighted), Add(total.plain, last.plain)};
    }
    // Any order: the route passes each checkpoint, so it is at least as long as the way
    // through the farthest one.
    for (std::size_t k : open) {
        // With 3 moves to one checkpoint and 4 on to the finish, and 5 and 1 by way of another,
        // the result is max(7, 6) = 7. Adding them could count a shared stretch twice.
        const PathBound there = leg(head, goals.legs[k]);
        const PathBound on = leg(goals.checkpoints[k], finishes);
        const PathBound through{Add(there.weighted, on.weighted), Add(there.plain, on.plain)};
        if (through.weighted == kNever) return {kNever, kNever};
        total = {std::max(total.weighted, through.weighted), std::max(total.plain, through.plain)};
    }
    return total;
}

std::int32_t MoveBound::Distance(CellId from, const Goal& goal) const {
    if (!board_grid::IsPlayable(from) || goal.plain[Index(from)] == kNever) return kNever;
    if (goal.cells[Index(from)]) return 0;
    // Dial's buckets, in a ring: no weight is larger than the ring.
    ++m_search;
    for (auto& bucket : m_buckets) bucket.clear();
    // A distance counts only while its cell's stamp equals m_search, so the new number voids the
    // old distances without clearing the array.
    m_stamp[Index(from)] = m_search;
    m_distance[Index(from)] = 0;
    m_buckets[0].push_back(static_cast<std::int16_t>(from.value));
    std::size_t waiting = 1;
    for (std::int32_t d = 0; waiting > 0; ++d) {
        std::vector<std::int16_t>& bucket = m_buckets[static_cast<std::size_t>(d) % kBuckets];
        for (std::size_t k = 0; k < bucket.size(); ++k) {
            const auto cell = static_cast<std::size_t>(bucket[k]);
            --waiting;
            // A cell is pushed again when a shorter way turns up; the older entry stays in its
            // bucket and is dropped here.
            if (m_distance[cell] != d) continue;
            // Tested when the cell is taken out, not when it is reached: a cell first reached at 6
            // may still be reached at 5.
            if (goal.cells[cell]) return d;
            for (std::int16_t next : m_neighbours[cell]) {
                if (next < 0) break;
                const auto at = static_cast<std::size_t>(next);
                const std::uint8_t weight = m_weights[at];
                if (weight == kBlocked) continue;
                const std::int32_t reached = d + weight;
                if (m_stamp[at] == m_search && reached >= m_distance[at]) continue;
                m_stamp[at] = m_search;
                m_distance[at] = reached;
                // At d = 5 the loop reads bucket 1, and weights 1, 2 and 3 go to buckets 2, 3 and
                // 0, so `bucket` does not grow while it is read.
                m_buckets[static_cast<std::size_t>(reached) % kBuckets].push_back(next);
                ++waiting;
            }
        }
        bucket.clear();
    }
    return kNever;
}
