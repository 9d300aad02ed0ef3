/*
 * Carries out one move on a board state and records what happened. ApplyMove checks the ids,
 * shortens a drag to a single step and passes it to a Rules object that lives for that call. Rules
 * moves a mirror partner before the piece itself, and the occupancy rule decides whether a path
 * may take or give back a cell. The goal rule hears of a path change after it is made. StartRound
 * has to come before any car step, since a path without cells cannot move.
 */
#include "board/model/apply.h"

#include <algorithm>

#include "board/model/goal_rule.h"
#include "board/model/occupancy_rule.h"
#include "board/model/tile_rule.h"

namespace {

using board_grid::Column;
using board_grid::IsNeighbour;
using board_grid::IsPlayable;
using board_grid::Row;

// The cell must be on the grid: an invalid id of -1 would become a huge index.
std::size_t Index(CellId cell) {
    return static_cast<std::size_t>(cell.value);
}

struct Step {
    std::int32_t columns = 0, rows = 0;
};

// A step of one column right, {1, 0}, becomes {-1, 0} under X and stays {1, 0} under Z. F acts
// like None here: the partner takes the same step.
Step Mirrored(Step step, MirrorMovement kind) {
    switch (kind) {
        case MirrorMovement::X:
            return {-step.columns, step.rows};
        case MirrorMovement::Z:
            return {step.columns, -step.rows};
        case MirrorMovement::XZ:
            return {-step.columns, -step.rows};
        case MirrorMovement::None:
        case MirrorMovement::F:
            break;
    }
    return step;
}

// From one cell to a playable target; no step when the target is off the board.
Step StepBetween(CellId from, CellId target) {
    // A zero step sends the partner to its own cell, which changes nothing; the mover's own check
    // then refuses the target.
    if (!IsPlayable(target)) return {};
    return {Column(target) - Column(from), Row(target) - Row(from)};
}

class Rules {
public:
    Rules(BoardState& state, BoardEvents& events)
        : m_state(state),
          m_events(events),
          m_occupancy(OccupancyRuleFor(state.layout->colorRule)),
          m_goals(GoalRuleFor(state.layout->goalRule)) {}

    // The partner goes first, which can also free the target: with F, a tile on 20 and its partner
    // on 21, a step right moves the partner to 22 before the tile enters 21. If the tile is then
    // refused, the partner is sent back with a second TileMoveTo, so the events show it going out
    // and returning.
    bool TileHandleMove(TileId tile, CellId target) {
        const TileId partner = m_state.tile(tile).mirror;
        if (!partner.valid()) return TileMoveTo(tile, target);
        const CellId partnerCell = m_state.tiles[partner.value].cell;
        const Step step = Mirrored(StepBetween(m_state.tiles[tile.value].cell, target),
                                   m_state.tile(partner).mirrorType);
        if (!TileMoveTo(partner, board_grid::Offset(partnerCell, step.columns, step.rows)))
            return false;
        if (TileMoveTo(tile, target)) return true;
        TileMoveTo(partner, partnerCell);
        return false;
    }

    bool CarHandleMove(PathId path, CellId target) {
        const PathId partner = m_state.path(path).mirror;
        // A partner that is not active yet does not hold this car back: the car moves alone.
        if (!partner.valid() || partner == path || !m_state.paths[partner.value].active)
            return CarMoveTo(path, target);
        const CellId partnerCell = m_state.CarCell(partner);
        const Step step =
            Mirrored(StepBetween(m_state.CarCell(path), target), m_state.path(partner).mirrorType);
        // Only the dragged car drives its partner, so the partner steps back on its own.
        if (!CarMoveTo(partner, board_grid::Offset(partnerCell, step.columns, step.rows)))
            return false;
        if (CarMoveTo(path, target)) return true;
        // Going back is an ordinary car step, so it has its own path event and goal check. If the
        // partner had grown its path, this shortens it again.
        CarMoveTo(partner, partnerCell);
        return false;
    }

    // Claims the new cell, walks the car back to its old start, then swaps the starts. Only cells
    // offered in altStarts are accepted, and not the current start.
    bool AlterStart(PathId path, CellId cell) {
        const PathData& data = m_state.path(path);
        PathState& progress = m_state.paths[path.value];
        const auto& offered = data.altStarts;
        if (!progress.active || progress.cells.empty() || cell == progress.cells.front() ||
            std::find(offered.begin(), offered.end(), cell) == offered.end())
            return false;
        // A car on the cell covers its block: the press reaches the car, not the block.
        if (m_state.CarOn(cell)) return false;
        // The claim comes before the undo, so a refusal leaves the path as it was. Once it
        // succeeds, a failed undo has to release the cell again.
        if (!m_occupancy.AddColor(m_state, cell, data.color)) return false;
        const CellId oldStart = progress.cells.front();
        // A copy is needed because the walk changes the path's cells. For 40, 41, 42 it holds 42,
        // 41, 40: the first step stays on the head, the next two remove 42 and 41, and 40 remains.
        const std::vector<CellId> undo(progress.cells.rbegin(), progress.cells.rend());
        for (CellId each : undo) CarHandleMove(path, each);
        if (m_state.paths[path.value].cells.size() > 1) {
            // Something (another car on the way back) stopped the undo: keep what it left.
            m_occupancy.RemoveColor(m_state, cell, data.color);
            return false;
        }
        m_occupancy.RemoveColor(m_state, oldStart, data.color);
        m_state.paths[path.value].cells = {cell};
        m_events.push_back(NewStartPosition{path, cell});
        return true;
    }

private:
    // A locked tile, an unplayable target or one further than a neighbour is refused without an
    // event; only a neighbour that IsPosAllowed rejects gives MoveDeclined. Staying on the same
    // cell succeeds and counts no move.
    bool TileMoveTo(TileId tile, CellId target) {
        TileState& moving = m_state.tiles[tile.value];
        if (moving.locked || !IsPlayable(target)) return false;
        if (target == moving.cell) return true;
        if (!IsNeighbour(moving.cell, target)) return false;
        const CellId from = moving.cell;
        if (!IsPosAllowed(moving, target)) {
            m_events.push_back(MoveDeclined{tile, from, target});
            return false;
        }
        // The old entry is cleared only while it still names this tile, so another tile's record
        // there survives.
        if (IsPlayable(from) && m_state.tileAt[Index(from)] == tile.value)
            m_state.tileAt[Index(from)] = -1;
        m_state.tileAt[Index(target)] = static_cast<std::int16_t>(tile.value);
        moving.cell = target;
        ++m_state.moves;
        m_events.push_back(TileMoved{tile, from, target});
        return true;
    }

    // Reach is measured from the tile's origin, not from where it stands, so repeated steps cannot
    // carry it further. The target must be playable, as it indexes the prop table.
    bool IsPosAllowed(const TileState& tile, CellId target) const {
        return !m_state.IsTaken(target) && !m_state.layout->prop[Index(target)] &&
               TileReaches(tile.moveType, tile.maxMove, tile.origin, target);
    }

    bool CarMoveTo(PathId path, CellId target) {
        std::vector<CellId>& cells = m_state.paths[path.value].cells;
        if (cells.empty() || !IsPlayable(target)) return false;
        const CellId head = cells.back();
        if (target == head) return true;
        if (!IsNeighbour(head, target)) return false;
        const engine::Rgba color = m_state.path(path).color;
        if (!IsCarCollision(path, target)) {
            // Stepping onto the cell before the head takes the head back: 40, 41, 42 with target
            // 41 becomes 40, 41. The size check keeps the start cell from being removed. If the
            // occupancy rule will not release the head, the step is tried as an extension instead.
            const bool ontoPrevious = cells.size() > 1 && cells[cells.size() - 2] == target;
            if (ontoPrevious && m_occupancy.RemoveColor(m_state, head, color)) {
                cells.pop_back();
                // The path event goes in before the goal rule runs, so events the rule adds follow
                // their cause.
                m_events.push_back(PathRemoved{path, head, target});
                m_goals.OnPathRemoved(m_state, path, head, target, m_events);
                return true;
            }
            if (m_occupancy.AddColor(m_state, target, color)) {
                cells.push_back(target);
                m_events.push_back(PathAdded{path, head, target});
                m_goals.OnPathAdded(m_state, path, head, target, m_events);
                return true;
            }
        }
        m_events.push_back(PathDeclined{path, head, target});
        return false;
    }

    // CarOn also finds cars that have no cells, on their start, so these block others too.
    bool IsCarCollision(PathId path, CellId target) const {
        if (m_state.layout->carCollisionAllowed) return false;
        const std::optional<PathId> other = m_state.CarOn(target);
        return other && *other != path;
    }

    BoardState& m_state;
    BoardEvents& m_events;
    const OccupancyRule& m_occupancy;
    const GoalRule& m_goals;
};

bool ApplyMove(BoardState& state, const Move& move, BoardEvents& events) {
    // The round is over once it is won: nothing moves any more.
    if (state.won) return false;
    Rules rules(state, events);
    // Rules indexes tiles and paths without checking, so ids have to be tested here first.
    if (const auto* step = std::get_if<TileStep>(&move)) {
        if (step->tile.value < 0 || step->tile.value >= static_cast<int>(state.tiles.size()))
            return false;
        // A car standing on the tile covers it: a press there takes the car, not the tile.
        if (state.CarOn(state.tiles[step->tile.value].cell)) return false;
        return rules.TileHandleMove(
            step->tile, board_grid::StepToward(state.tiles[step->tile.value].cell, step->target));
    }
    if (const auto* step = std::get_if<CarStep>(&move)) {
        if (step->path.value < 0 || step->path.value >= static_cast<int>(state.paths.size()) ||
            !state.paths[step->path.value].active)
            return false;
        // A drag from 42 to 45 becomes a step to 43. A diagonal one from 42 to 62 is a tie between
        // column and row and goes by row, to 61.
        return rules.CarHandleMove(step->path,
                                   board_grid::StepToward(state.CarCell(step->path), step->target));
    }
    // std::get throws if the move holds anything else, so a new kind of move needs its own branch
    // above. The cell is passed on unshortened, since a new start need not be near the car.
    const auto& start = std::get<AltStart>(move);
    if (start.path.value < 0 || start.path.value >= static_cast<int>(state.paths.size()))
        return false;
    return rules.AlterStart(start.path, start.cell);
}

}  // namespace

ApplyResult Apply(const BoardState& state, const Move& move) {
    // The move works on a copy, so the caller's state stays untouched; both share the same layout.
    ApplyResult result{state, false, {}};
    result.accepted = ApplyMove(result.state, move, result.events);
    return result;
}

bool ApplyInPlace(BoardState& state, const Move& move, BoardEvents* events) {
    if (events) return ApplyMove(state, move, *events);
    // The rules need a list to write to even when nobody reads it. One per thread keeps its
    // capacity between calls, and clearing it stops events from piling up.
    thread_local BoardEvents scratch;
    scratch.clear();
    return ApplyMove(state, move, scratch);
}

BoardEvents StartRound(BoardState& state) {
    BoardEvents events;
    GoalRuleFor(state.layout->goalRule).StartRound(state, events);
    const OccupancyRule& occupancy = OccupancyRuleFor(state.layout->colorRule);
    // One index serves the state's paths and the layout's, so both must have the same order and
    // length. Starts are claimed in that order, after the goal rule has set up its counts.
    for (std::size_t p = 0; p < state.paths.size(); ++p) {
        const PathData& data = state.layout->paths[p];
        if (occupancy.AddColor(state, data.start, data.color)) state.paths[p].cells = {data.start};
    }
    return events;
}
