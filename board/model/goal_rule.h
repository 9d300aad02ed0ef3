#pragma once
// The goal rule: judges every path step against finishes, checkpoints and universal goals,
// counts the round's moves and goals, and says so through events. Each variant is a stateless
// strategy chosen by the level's goal rule; what it remembers lives in the state's paths.

#include <string>

#include "board/model/board_event.h"
#include "board/model/board_state.h"

class GoalRule {
public:
    static constexpr const char* descSimple = "Drag tiles to reconstruct paths";
    static constexpr const char* descCheckpoint =
        "Knights need to reach destination moving through each checkpoint";
    static constexpr const char* descFinish = "Destinations for knights are universal";
    static constexpr const char* errorCheckpoint = "Not all required points passed!";
    // Seconds a car must rest on a finish it may not claim before a delayed message shows.
    static constexpr float kDelayTime = 0.5f;

    virtual ~GoalRule() = default;

    virtual GoalType type() const { return GoalType::Goal; }
    virtual std::string description(const BoardState& state) const;
    virtual bool AllRequirementsMet(const BoardState& state, PathId path) const;

    // The round begins: universal blocks, then each path, count one goal each.
    void StartRound(BoardState& state, BoardEvents& events) const;
    // The path grew from `from` onto `to`.
    void OnPathAdded(BoardState& state, PathId path, CellId from, CellId to,
                     BoardEvents& events) const;
    // The path gave `from` back; its head is now on `to`.
    void OnPathRemoved(BoardState& state, PathId path, CellId from, CellId to,
                       BoardEvents& events) const;

protected:
    virtual void OnPathAddedEvaluate(BoardState& state, PathId path, CellId from, CellId to,
                                     BoardEvents& events) const;
    virtual void OnPathRemovedEvaluate(BoardState& state, PathId path, CellId from, CellId to,
                                       BoardEvents& events) const;

    // The path's goal, or a universal one (no path), counts from now on, or no longer. A
    // reached path opens the paths waiting for it.
    static void Reach(BoardState& state, std::optional<PathId> path, BoardEvents& events);
    static void Lose(BoardState& state, std::optional<PathId> path, BoardEvents& events);
    static bool IsFinish(const BoardState& state, PathId path, CellId cell);
    // The checkpoint index of the cell on the path, or -1.
    static int CheckpointIndex(const BoardState& state, PathId path, CellId cell);
};

// Checkpoints in any order: a finish counts only once the path has covered each checkpoint.
class RequiredGoalRule : public GoalRule {
public:
    GoalType type() const override { return GoalType::RequiredGoal; }
    std::string description(const BoardState&) const override { return descCheckpoint; }
    bool AllRequirementsMet(const BoardState& state, PathId path) const override;

protected:
    void OnPathAddedEvaluate(BoardState& state, PathId path, CellId from, CellId to,
                             BoardEvents& events) const override;
    void OnPathRemovedEvaluate(BoardState& state, PathId path, CellId from, CellId to,
                               BoardEvents& events) const override;

    // A goal counts while the head stands on a finish with every checkpoint met, and at most
    // once: a step from one counted finish onto another, or from a finish back onto a
    // checkpoint cell the path covers twice, can neither count the path twice nor keep a goal
    // it has left.
    void UpdateReached(BoardState& state, PathId path, CellId head, BoardEvents& events) const;
};

// Checkpoints in a fixed order: only the next expected one can be passed, only the last passed
// one taken back. One entered out of order records nothing.
class OrderedGoalRule : public RequiredGoalRule {
public:
    static constexpr const char* descOrder =
        "Cars need to reach destination moving through each checkpoint in order";
    static constexpr const char* errorOrder = "Not all required points passed in order!";
    static constexpr const char* errorPartial = "Wrong required point order!";

    GoalType type() const override { return GoalType::OrderedGoal; }
    std::string description(const BoardState&) const override { return descOrder; }
    bool AllRequirementsMet(const BoardState& state, PathId path) const override;

protected:
    void OnPathAddedEvaluate(BoardState& state, PathId path, CellId from, CellId to,
                             BoardEvents& events) const override;
    void OnPathRemovedEvaluate(BoardState& state, PathId path, CellId from, CellId to,
                               BoardEvents& events) const override;
};

// The rule of a goal rule kind; a kind without a rule of its own gets the plain one.
const GoalRule& GoalRuleFor(GoalType type);
