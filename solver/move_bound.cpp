#include "solver/move_bound.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr std::uint8_t kBlocked = 0;  // a weight: no route enters the cell
constexpr std::uint8_t kRoad = 1;     // the car's step
constexpr std::uint8_t kEmpty = 2;    // a tile steps in, then the car
constexpr std::uint8_t kGrass = 3;    // the grass steps away, a tile steps in, then the car

std::size_t Index(CellId cell) {
    return static_cast<std::size_t>(cell.value);
}

// The cells a tile can ever stand on in this round: its axis and reach around its origin.
void MarkReach(const TileState& tile, std::vector<bool>& reachable, const BoardLayout& layout) {
    reachable[Index(tile.cell)] = true;
    if (tile.moveType == TileMovement::None) return;
    const std::int32_t reach = std::max(tile.maxMove, 0);
    for (std::int32_t dz = -reach; dz <= reach; ++dz)
        for (std::int32_t dx = -reach; dx <= reach; ++dx) {
            if (tile.moveType == TileMovement::X && dz != 0) continue;
            if (tile.moveType == TileMovement::Z && dx != 0) continue;
            const CellId cell = board_grid::Offset(tile.origin, dx, dz);
            if (board_grid::IsPlayable(cell) && !layout.prop[Index(cell)])
                reachable[Index(cell)] = true;
        }
}

}  // namespace

MoveBound::MoveBound(const BoardState& state)
    : m_reachable(board_grid::kCellCount, false),
      m_sharedCells(state.layout->colorRule != ColorType::Exclusive),
      m_revisits(state.layout->colorRule == ColorType::NoColor),
      m_weighted(board_grid::kCellCount, kBlocked),
      m_plain(board_grid::kCellCount, kBlocked),
      m_distance(board_grid::kCellCount, kNever) {
    const BoardLayout& layout = *state.layout;
    for (std::size_t t = 0; t < state.tiles.size(); ++t)
        if (layout.tiles[t].walkable) MarkReach(state.tiles[t], m_reachable, layout);
    for (std::int32_t id = 0; id < board_grid::kCellCount; ++id)
        if (layout.roadProp[Index(CellId(id))]) m_reachable[Index(CellId(id))] = true;
}

std::int32_t MoveBound::operator()(const BoardState& state) const {
    if (state.won) return 0;
    for (std::int32_t id = 0; id < board_grid::kCellCount; ++id) {
        const CellId cell(id);
        std::uint8_t weight = kBlocked;
        if (state.IsWalkable(cell))
            weight = kRoad;
        else if (m_reachable[Index(cell)])
            weight = state.IsTaken(cell) ? kGrass : kEmpty;
        m_weighted[Index(cell)] = weight;
        m_plain[Index(cell)] = weight == kBlocked ? kBlocked : kRoad;
    }
    std::int64_t plain = 0, weighted = 0, largestTilePart = 0;
    for (std::size_t p = 0; p < state.paths.size(); ++p) {
        const PathBound bound = BoundOf(state, PathId(static_cast<std::int32_t>(p)));
        if (bound.weighted == kNever) return kNever;
        plain += bound.plain;
        weighted += bound.weighted;
        largestTilePart = std::max<std::int64_t>(largestTilePart, bound.weighted - bound.plain);
    }
    const std::int64_t total = m_sharedCells ? plain + largestTilePart : weighted;
    return static_cast<std::int32_t>(std::min<std::int64_t>(total, kNever - 1));
}

std::vector<CellId> MoveBound::FinishesOf(const BoardState& state, PathId path) const {
    const BoardLayout& layout = *state.layout;
    if (layout.finishType != FinishType::Universal) return state.path(path).finishes;
    std::vector<CellId> finishes;
    for (const UniversalGoal& goal : layout.universalGoals)
        if (!goal.notFinish) finishes.push_back(goal.cell);
    return finishes;
}

MoveBound::PathBound MoveBound::BoundOf(const BoardState& state, PathId path) const {
    const PathData& data = state.path(path);
    const PathState& progress = state.paths[path.value];
    if (progress.cells.empty()) return {kNever, kNever};
    const std::vector<CellId> finishes = FinishesOf(state, path);
    if (finishes.empty()) return {kNever, kNever};

    const GoalType rule = state.layout->goalRule;
    std::vector<CellId> checkpoints;
    if (rule == GoalType::RequiredGoal) {
        for (std::size_t k = 0; k < data.required.size(); ++k)
            if (k >= progress.passed.size() || !progress.passed[k])
                checkpoints.push_back(data.required[k]);
    } else if (rule == GoalType::OrderedGoal) {
        const auto passed = static_cast<std::size_t>(std::max(progress.orderedPassed, 0));
        for (std::size_t k = passed; k < data.required.size(); ++k)
            checkpoints.push_back(data.required[k]);
    }
    const bool ordered = rule == GoalType::OrderedGoal;
    // A path that may cover a cell twice could fill one cell for two legs of its route.
    const auto& legWeights = m_revisits && !checkpoints.empty() ? m_plain : m_weighted;

    // An alternative start moves the head for free, as far as a bound can tell.
    std::vector<CellId> heads{progress.cells.back()};
    if (progress.active)
        for (CellId start : data.altStarts) heads.push_back(start);
    PathBound best{kNever, kNever};
    for (CellId head : heads) {
        const std::int32_t weighted =
            ChainDistance(head, checkpoints, finishes, legWeights, ordered);
        if (weighted == kNever) continue;
        const std::int32_t plain =
            m_sharedCells ? ChainDistance(head, checkpoints, finishes, m_plain, ordered) : 0;
        best.weighted = std::min(best.weighted, weighted);
        best.plain = std::min(best.plain, plain);
    }
    return best;
}

std::int32_t MoveBound::ChainDistance(CellId head, const std::vector<CellId>& checkpoints,
                                      const std::vector<CellId>& finishes,
                                      const std::vector<std::uint8_t>& weights,
                                      bool ordered) const {
    if (checkpoints.empty()) return Distance(head, finishes, weights);
    auto add = [](std::int32_t a, std::int32_t b) {
        return a == kNever || b == kNever ? kNever : a + b;
    };
    if (ordered) {
        std::int32_t total = 0;
        CellId from = head;
        for (CellId checkpoint : checkpoints) {
            total = add(total, Distance(from, {checkpoint}, weights));
            from = checkpoint;
        }
        return add(total, Distance(from, finishes, weights));
    }
    // Any order: the route passes each checkpoint, so it is at least as long as the way
    // through the farthest one.
    std::int32_t longest = 0;
    for (CellId checkpoint : checkpoints) {
        const std::int32_t through =
            add(Distance(head, {checkpoint}, weights), Distance(checkpoint, finishes, weights));
        if (through == kNever) return kNever;
        longest = std::max(longest, through);
    }
    return longest;
}

std::int32_t MoveBound::Distance(CellId from, const std::vector<CellId>& targets,
                                 const std::vector<std::uint8_t>& weights) const {
    if (std::find(targets.begin(), targets.end(), from) != targets.end()) return 0;
    // Dial's buckets: the weights are small integers.
    std::fill(m_distance.begin(), m_distance.end(), kNever);
    for (auto& bucket : m_buckets) bucket.clear();
    auto push = [this](std::int32_t distance, std::int32_t cell) {
        if (static_cast<std::size_t>(distance) >= m_buckets.size())
            m_buckets.resize(static_cast<std::size_t>(distance) + 1);
        m_buckets[static_cast<std::size_t>(distance)].push_back(cell);
    };
    m_distance[Index(from)] = 0;
    push(0, from.value);
    for (std::size_t d = 0; d < m_buckets.size(); ++d) {
        for (std::size_t k = 0; k < m_buckets[d].size(); ++k) {
            const CellId cell(m_buckets[d][k]);
            const auto distance = static_cast<std::int32_t>(d);
            if (m_distance[Index(cell)] != distance) continue;
            if (std::find(targets.begin(), targets.end(), cell) != targets.end()) return distance;
            for (const CellId next :
                 {board_grid::Offset(cell, 1, 0), board_grid::Offset(cell, -1, 0),
                  board_grid::Offset(cell, 0, 1), board_grid::Offset(cell, 0, -1)}) {
                if (!board_grid::IsPlayable(next)) continue;
                const std::uint8_t weight = weights[Index(next)];
                if (weight == kBlocked) continue;
                const std::int32_t reached = distance + weight;
                if (reached < m_distance[Index(next)]) {
                    m_distance[Index(next)] = reached;
                    push(reached, next.value);
                }
            }
        }
    }
    return kNever;
}
