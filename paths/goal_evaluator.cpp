/*
 * Bridges the scene and the puzzle model: world positions become cell ids, path steps go to the
 * goal rule, and the events it answers with are raised again as the component's own. m_cars,
 * m_layout->paths and m_board.paths run in parallel, indexed by path id and filled together as a
 * car registers; universalGoals and uniClaimed pair up the same way. A car must register before
 * its steps can reach the rule.
 */
#include "paths/goal_evaluator.h"

#include <algorithm>

#include "board/grid_geometry.h"
#include "board/tile_navigator.h"
#include "paths/car_navigator.h"

namespace {

constexpr GridDimensions kGrid = GridGeometry::BorderedGridSize();

// The cell of a position on the board; an invalid id off it, which no goal has.
CellId CellOf(engine::Vec3 position) {
    std::int32_t id = 0;
    return GridGeometry::WorldToGridPosition(position, id, kGrid) ? CellId(id) : CellId();
}

engine::Vec3 CentreOf(CellId cell) {
    return GridGeometry::GridToWorldPosition(cell.value, kGrid);
}

// Positions off the board are dropped, so the result can be shorter than the input.
template <class Positions>
std::vector<CellId> CellsOf(const Positions& positions) {
    std::vector<CellId> cells;
    for (engine::Vec3 position : positions)
        if (CellId cell = CellOf(position); cell.valid()) cells.push_back(cell);
    return cells;
}

}  // namespace

// The board points at the same layout object, so goals registered later through m_layout are seen
// through m_board too.
GoalEvaluator::GoalEvaluator() : m_layout(std::make_shared<BoardLayout>()) {
    m_board.layout = m_layout;
}

std::optional<PathId> GoalEvaluator::PathOf(const CarNavigator* car) const {
    auto found = std::find(m_cars.begin(), m_cars.end(), car);
    if (!car || found == m_cars.end()) return std::nullopt;
    // The id is the car's place in registration order: the third car registered is path 2.
    return PathId(static_cast<std::int32_t>(found - m_cars.begin()));
}

const PathState* GoalEvaluator::Progress(const CarNavigator* car) const {
    auto path = PathOf(car);
    return path ? &m_board.paths[path->value] : nullptr;
}

const PathData* GoalEvaluator::Goals(const CarNavigator* car) const {
    auto path = PathOf(car);
    return path ? &m_layout->paths[path->value] : nullptr;
}

bool GoalEvaluator::AllRequirementsMet(CarNavigator* car) const {
    auto path = PathOf(car);
    // A car that never registered has no requirements and passes.
    return !path || rule().AllRequirementsMet(m_board, *path);
}

void GoalEvaluator::RegisterTile(TileNavigator* tile) {
    tile->onTileMoved().Add(this, [this](TileNavigator* t, engine::Vec3 from, engine::Vec3 to) {
        OnTileMoved(t, from, to);
    });
}

void GoalEvaluator::RegisterCar(CarNavigator* car) {
    car->onPathAdded.Add(this, [this](CarNavigator* c, engine::Vec3 oldPos, engine::Vec3 newPos) {
        OnPathAdded(c, oldPos, newPos);
    });
    car->onPathRemoved.Add(this, [this](CarNavigator* c, engine::Vec3 oldPos, engine::Vec3 newPos) {
        OnPathRemoved(c, oldPos, newPos);
    });
    // This has to run before the goals are gathered below: the finishes move to the shared list
    // and the car's own list is emptied, so its PathData ends up with none.
    if (finishType == FinishType::Universal) {
        for (engine::Vec3 finish : car->finishPos) RegisterUniversalGoal(finish, false);
        car->finishPos.clear();
    }
    PathData goals;
    goals.color = car->pathColor;
    goals.finishes = CellsOf(car->finishPos);
    goals.required = CellsOf(car->requiredPos);
    PathState progress;
    // Sized by the cells that were kept, not by requiredPos, so that each flag matches one entry
    // of goals.required.
    progress.passed.assign(goals.required.size(), false);
    m_layout->paths.push_back(std::move(goals));
    m_board.paths.push_back(std::move(progress));
    m_cars.push_back(car);
    // Called once all three lists have grown, so that an OnProgress override or a listener can
    // already look the car up.
    OnProgress(car);
    onGoalAdded.Raise(car);
}

void GoalEvaluator::RegisterUniversalGoal(engine::Vec3 goal, bool notFinish) {
    if (CellId cell = CellOf(goal); cell.valid()) {
        // The index is taken before the push: with two goals stored, the new one gets index 2.
        m_layout->uniGoalAt[static_cast<std::size_t>(cell.value)] =
            static_cast<std::int16_t>(m_layout->universalGoals.size());
        m_layout->universalGoals.push_back({cell, notFinish});
        m_board.uniClaimed.push_back(false);
    }
    uniGoals[goal] = notFinish;
    // Universal finishes add no goal of their own: each car already counts as one.
    if (notFinish) onGoalAdded.Raise(nullptr);
}

// Rebuilds both tables from the model's claim flags instead of patching them; the keys are cell
// centres.
void GoalEvaluator::SyncUniversalGoals() {
    uniGoals.clear();
    uniGoalsUsed.clear();
    for (std::size_t i = 0; i < m_layout->universalGoals.size(); ++i) {
        const UniversalGoal& goal = m_layout->universalGoals[i];
        (m_board.uniClaimed[i] ? uniGoalsUsed : uniGoals)[CentreOf(goal.cell)] = goal.notFinish;
    }
}

void GoalEvaluator::TriggerGoalMessageDelayed(const std::string& text, float seconds) {
    if (engine::RoutineId id = StartRoutine(DelayedMessage(text, seconds)))
        m_delayedMessages.push_back(id);
}

// The text is taken by value because the routine outlives the caller's string while it waits.
engine::Routine GoalEvaluator::DelayedMessage(std::string text, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    TriggerGoalMessage(text);
}

// Runs before the rule judges the step, so a message that this step delays survives until the next
// path step.
void GoalEvaluator::CountPathStep() {
    for (engine::RoutineId id : m_delayedMessages) StopRoutine(id);
    m_delayedMessages.clear();
    ++m_moves;
}

void GoalEvaluator::OnPathAdded(CarNavigator* car, engine::Vec3 oldPosition,
                                engine::Vec3 newPosition) {
    // Counted before the lookup: a step of an unregistered car still adds a move, though no rule
    // sees it.
    CountPathStep();
    auto path = PathOf(car);
    if (!path) return;
    BoardEvents events;
    rule().OnPathAdded(m_board, *path, CellOf(oldPosition), CellOf(newPosition), events);
    Play(events, car);
}

void GoalEvaluator::OnPathRemoved(CarNavigator* car, engine::Vec3 oldPosition,
                                  engine::Vec3 newPosition) {
    CountPathStep();
    auto path = PathOf(car);
    if (!path) return;
    BoardEvents events;
    rule().OnPathRemoved(m_board, *path, CellOf(oldPosition), CellOf(newPosition), events);
    Play(events, car);
}

// The tables are brought up to date before any event goes out, so listeners see the state after
// the whole step, even while its first event is played.
void GoalEvaluator::Play(const BoardEvents& events, CarNavigator* car) {
    SyncUniversalGoals();
    OnProgress(car);
    auto carOf = [this](const std::optional<PathId>& path) {
        return path ? m_cars[path->value] : nullptr;
    };
    for (const BoardEvent& event : events) {
        if (const auto* reached = std::get_if<GoalReached>(&event))
            TriggerGoalReached(carOf(reached->path));
        else if (const auto* lost = std::get_if<GoalLost>(&event))
            TriggerGoalLost(carOf(lost->path));
        else if (const auto* message = std::get_if<GoalMessage>(&event))
            message->delayed ? TriggerGoalMessageDelayed(message->text, delayTime)
                             : TriggerGoalMessage(message->text);
        else if (const auto* flash = std::get_if<CheckpointFlash>(&event))
            OnCheckpointFlash(CentreOf(flash->cell));
    }
}

// A tile step adds a move but leaves delayed messages running; it does not go through
// CountPathStep.
void GoalEvaluator::OnTileMoved(TileNavigator*, engine::Vec3, engine::Vec3) {
    ++m_moves;
}
