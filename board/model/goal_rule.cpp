/*
 * Keeps the goal tally of a round. StartRound must run first, since winning means goalsReached has
 * caught up with the goals it counted. Each later step goes through OnPathAdded or OnPathRemoved,
 * which count the move, settle a universal goal on the cell entered or given back, and then hand
 * over to the variant's evaluate method. The variants update checkpoint progress before judging
 * the finish, and changes to the tally go through Reach and Lose, which also send the events.
 */
#include "board/model/goal_rule.h"

#include <algorithm>

namespace {

// Needs a playable cell: a negative value would wrap to a huge index.
std::size_t Index(CellId cell) {
    return static_cast<std::size_t>(cell.value);
}

// The universal goal on a cell, or -1.
int UniversalGoalAt(const BoardState& state, CellId cell) {
    if (!board_grid::IsPlayable(cell)) return -1;
    return state.layout->uniGoalAt[Index(cell)];
}

}  // namespace

// The checkpoint text shows while at least one universal goal is unclaimed. With an empty list the
// search finds nothing and the simple text is used.
std::string GoalRule::description(const BoardState& state) const {
    const bool unclaimed = std::find(state.uniClaimed.begin(), state.uniClaimed.end(), false) !=
                           state.uniClaimed.end();
    return unclaimed ? descCheckpoint : descSimple;
}

// The plain rule asks for nothing, so a universal finish is claimed by the first path that enters
// it.
bool GoalRule::AllRequirementsMet(const BoardState&, PathId) const {
    return true;
}

// Adds to state.goals instead of setting it, so a second call on the same state would double the
// count. One universal goal with notFinish set and two paths give 3 goals.
void GoalRule::StartRound(BoardState& state, BoardEvents& events) const {
    for (const UniversalGoal& goal : state.layout->universalGoals) {
        if (!goal.notFinish) continue;  // finishes made universal add no goals: the paths do
        ++state.goals;
        events.push_back(GoalAdded{});
    }
    for (std::size_t p = 0; p < state.paths.size(); ++p) {
        ++state.goals;
        events.push_back(GoalAdded{PathId(static_cast<std::int32_t>(p))});
    }
}

void GoalRule::OnPathAdded(BoardState& state, PathId path, CellId from, CellId to,
                           BoardEvents& events) const {
    ++state.moves;
    // A goal already claimed is passed over in silence, so a second path crossing it neither
    // counts nor sends a message.
    if (int goal = UniversalGoalAt(state, to); goal >= 0 && !state.uniClaimed[goal]) {
        const bool notFinish = state.layout->universalGoals[goal].notFinish;
        if (notFinish || AllRequirementsMet(state, path)) {
            state.uniClaimed[goal] = true;
            // A goal that is not a finish is reached without a path, so it opens no waiting path.
            // A universal finish passes its path on, because it stands for that path's own goal.
            Reach(state, notFinish ? std::nullopt : std::optional(path), events);
        } else {
            events.push_back(GoalMessage{errorCheckpoint, true});
        }
    }
    // Comes after the universal check, which therefore sees the checkpoints as they stood before
    // this step.
    OnPathAddedEvaluate(state, path, from, to, events);
}

void GoalRule::OnPathRemoved(BoardState& state, PathId path, CellId from, CellId to,
                             BoardEvents& events) const {
    ++state.moves;
    // Mirrors the claim in OnPathAdded, but looks at the cell given back, not at the new head.
    if (int goal = UniversalGoalAt(state, from); goal >= 0 && state.uniClaimed[goal]) {
        const bool notFinish = state.layout->universalGoals[goal].notFinish;
        if (notFinish || AllRequirementsMet(state, path)) {
            state.uniClaimed[goal] = false;
            Lose(state, notFinish ? std::nullopt : std::optional(path), events);
        } else {
            events.push_back(GoalMessage{errorCheckpoint, true});
        }
    }
    OnPathRemovedEvaluate(state, path, from, to, events);
}

void GoalRule::OnPathAddedEvaluate(BoardState& state, PathId path, CellId from, CellId to,
                                   BoardEvents& events) const {
    // Lost before reached: a step from one finish onto another must not count the path twice,
    // not even for a moment, or the round could be won while another car is on its way.
    if (IsFinish(state, path, from)) Lose(state, path, events);
    if (IsFinish(state, path, to)) Reach(state, path, events);
}

// Taking a cell back is judged like a step forward: the old head is `from`, the new one `to`.
// Backing off a finish loses the goal, and backing onto one reaches it again.
void GoalRule::OnPathRemovedEvaluate(BoardState& state, PathId path, CellId from, CellId to,
                                     BoardEvents& events) const {
    OnPathAddedEvaluate(state, path, from, to, events);
}

void GoalRule::Reach(BoardState& state, std::optional<PathId> path, BoardEvents& events) {
    events.push_back(GoalReached{path});
    ++state.goalsReached;
    // With 3 goals the third Reach wins. Lose does not clear the flag, so goals must be lost
    // before others are reached within one step.
    if (state.goalsReached >= state.goals) state.won = true;
    if (!path) return;
    // A path waiting for this one becomes active for the rest of the round.
    for (std::size_t p = 0; p < state.paths.size(); ++p) {
        const PathId waiting(static_cast<std::int32_t>(p));
        // Paths that are already active are skipped, so reaching the same finish again sends no
        // second PathActivated.
        if (state.path(waiting).prerequisite != *path || state.paths[p].active) continue;
        state.paths[p].active = true;
        events.push_back(PathActivated{waiting});
    }
}

// Undoes only the count: paths that Reach activated stay active.
void GoalRule::Lose(BoardState& state, std::optional<PathId> path, BoardEvents& events) {
    events.push_back(GoalLost{path});
    --state.goalsReached;
}

bool GoalRule::IsFinish(const BoardState& state, PathId path, CellId cell) {
    const std::vector<CellId>& finishes = state.path(path).finishes;
    return std::find(finishes.begin(), finishes.end(), cell) != finishes.end();
}

// The index also addresses the path's `passed` flags, so both lists must keep the same order and
// length.
int GoalRule::CheckpointIndex(const BoardState& state, PathId path, CellId cell) {
    const std::vector<CellId>& required = state.path(path).required;
    auto it = std::find(required.begin(), required.end(), cell);
    return it == required.end() ? -1 : static_cast<int>(it - required.begin());
}

// Checkpoints in any order -------------------------------------------------------------------

bool RequiredGoalRule::AllRequirementsMet(const BoardState& state, PathId path) const {
    const std::vector<bool>& passed = state.paths[path.value].passed;
    return std::all_of(passed.begin(), passed.end(), [](bool each) { return each; });
}

void RequiredGoalRule::OnPathAddedEvaluate(BoardState& state, PathId path, CellId, CellId to,
                                           BoardEvents& events) const {
    // A cell that is both checkpoint and finish takes this branch, so it sends no error.
    // UpdateReached still judges it as a finish.
    if (int checkpoint = CheckpointIndex(state, path, to); checkpoint >= 0)
        state.paths[path.value].passed[checkpoint] = true;
    else if (IsFinish(state, path, to) && !AllRequirementsMet(state, path))
        events.push_back(GoalMessage{errorCheckpoint, true});
    // Must follow the flag change above, because it reads the flags again through
    // AllRequirementsMet.
    UpdateReached(state, path, to, events);
}

void RequiredGoalRule::OnPathRemovedEvaluate(BoardState& state, PathId path, CellId from, CellId to,
                                             BoardEvents& events) const {
    // Taking a checkpoint cell back makes it required again, even where the rest of the path
    // still covers that cell.
    if (int checkpoint = CheckpointIndex(state, path, from); checkpoint >= 0)
        state.paths[path.value].passed[checkpoint] = false;
    else if (IsFinish(state, path, to) && !AllRequirementsMet(state, path))
        events.push_back(GoalMessage{errorCheckpoint, true});
    // The head is `to` after a step back, so this judges the cell the path now ends on.
    UpdateReached(state, path, to, events);
}

void RequiredGoalRule::UpdateReached(BoardState& state, PathId path, CellId head,
                                     BoardEvents& events) const {
    const bool reached = IsFinish(state, path, head) && AllRequirementsMet(state, path);
    PathState& progress = state.paths[path.value];
    // Compares with the last stored result, so Reach and Lose run only on a change and stay
    // paired.
    if (reached == progress.reached) return;
    progress.reached = reached;
    if (reached)
        Reach(state, path, events);
    else
        Lose(state, path, events);
}

// Checkpoints in order -------------------------------------------------------------------------

bool OrderedGoalRule::AllRequirementsMet(const BoardState& state, PathId path) const {
    return state.paths[path.value].orderedPassed >=
           static_cast<std::int32_t>(state.path(path).required.size());
}

void OrderedGoalRule::OnPathAddedEvaluate(BoardState& state, PathId path, CellId, CellId to,
                                          BoardEvents& events) const {
    const std::vector<CellId>& required = state.path(path).required;
    // A reference, so the increment below lands in the state before UpdateReached reads it.
    std::int32_t& passed = state.paths[path.value].orderedPassed;
    if (CheckpointIndex(state, path, to) >= 0) {
        // With every checkpoint passed, entering one again (where paths may cover a cell
        // twice) records nothing.
        if (passed < static_cast<std::int32_t>(required.size())) {
            // With required cells 5 then 9 and nothing passed, entering 9 leaves the count at 0
            // and flashes 5. Entering 5 makes it 1, and 9 is expected next.
            if (required[passed] == to) {
                ++passed;
            } else {
                events.push_back(GoalMessage{errorPartial, false});
                events.push_back(CheckpointFlash{required[passed]});
            }
        }
    } else if (IsFinish(state, path, to) && !AllRequirementsMet(state, path)) {
        events.push_back(GoalMessage{errorOrder, false});
    }
    UpdateReached(state, path, to, events);
}

void OrderedGoalRule::OnPathRemovedEvaluate(BoardState& state, PathId path, CellId from, CellId to,
                                            BoardEvents& events) const {
    const std::vector<CellId>& required = state.path(path).required;
    std::int32_t& passed = state.paths[path.value].orderedPassed;
    // The test for passed > 0 keeps the index from reaching -1. With 5 and 9 both passed, giving
    // back 9 drops the count to 1, while giving back another cell leaves it at 2.
    const bool tookBack = passed > 0 && required[passed - 1] == from;
    if (tookBack) --passed;
    // The error is held back on a step that has just returned a checkpoint.
    if (!tookBack && IsFinish(state, path, to) && !AllRequirementsMet(state, path))
        events.push_back(GoalMessage{errorOrder, false});
    UpdateReached(state, path, to, events);
}

// The rules hold no state, so one static instance of each serves all callers and the references
// stay valid while the program runs.
const GoalRule& GoalRuleFor(GoalType type) {
    static const GoalRule plain;
    static const RequiredGoalRule required;
    static const OrderedGoalRule ordered;
    switch (type) {
        case GoalType::RequiredGoal:
            return required;
        case GoalType::OrderedGoal:
            return ordered;
        case GoalType::Goal:
            break;
    }
    return plain;
}
