// The rules of the puzzle model, as tables of small boards and moves: no scene is built.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "board/board_state_builder.h"
#include "board/level_document.h"
#include "board/model/apply.h"
#include "board/model/board_event_text.h"

namespace {

// Path colors are indexes into this table, so 0 to 5 are valid. Red and cyan have no channel in
// common and add up to white.
const std::vector<engine::Rgba> kPalette = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1},
                                            {0, 1, 1}, {1, 0, 1}, {1, 1, 0}};
constexpr int kRed = 0, kGreen = 1, kCyan = 3;

// Cell ids of the 19 x 15 board, which the documents here use directly.
constexpr int C(int column, int row) {
    // A step along a row changes the id by 1 and a step between rows by 19: C(4, 7) is 4 + 133 =
    // 137. The range is not checked.
    return column + row * 19;
}

std::vector<int> Row(int row, int from, int to) {
    std::vector<int> cells;
    for (int column = from; column <= to; ++column) cells.push_back(C(column, row));
    return cells;
}

// A road along row 5 from column 2 to 6 and a red path from its first cell to its last.
PuzzleLevel Straight() {
    PuzzleLevel level;
    level.d = {19, 15};
    level.r = Row(5, 2, 6);
    // An entry holds start cells, finish cells, palette index and checkpoints, in that order.
    level.s = {{{C(2, 5)}, {C(6, 5)}, kRed, {}}};
    return level;
}

// A move in plain numbers. Play makes it a typed move only when its turn comes, because the tile
// on a cell depends on the moves before.
struct Action {
    enum Kind { Tile, Car, Alt } kind;
    int at;  // tile: the cell of the tile when the action comes; car, alt: the path
    int target;
};

Action TileTo(int from, int to) {
    return {Action::Tile, from, to};
}
Action CarTo(int path, int to) {
    return {Action::Car, path, to};
}
Action AltTo(int path, int cell) {
    return {Action::Alt, path, cell};
}

// The level is a function, so the tables hold only recipes and each run of Play builds its own
// board.
struct RuleCase {
    const char* name;
    std::function<PuzzleLevel()> level;
    std::vector<Action> actions;
    std::vector<std::string> events;  // of every action, round start left out
    // Speaks for the final action alone. An earlier refusal shows through its event or, when
    // silent, through the lack of one.
    bool lastAccepted = true;
    BoardStateOptions options = {};
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of RuleCase; without
// it a failure would dump the struct's bytes.
void PrintTo(const RuleCase& rule, std::ostream* out) {
    *out << rule.name;
}

struct Played {
    BoardState state;
    std::vector<std::string> events;
    bool lastAccepted = false;
};

// Feeds the state that each Apply returns into the next action and collects the event texts in
// order. lastAccepted is overwritten each time, so the final action decides it.
Played Play(const RuleCase& rule) {
    Played played{BoardStateFromLevel(rule.level(), kPalette, rule.options), {}, false};
    StartRound(played.state);
    for (const Action& action : rule.actions) {
        Move move = CarStep{PathId(action.at), CellId(action.target)};
        if (action.kind == Action::Tile) {
            // The tile is looked up by the cell it stands on now: after (4, 7) to (4, 6), the next
            // action has to name (4, 6).
            auto tile = played.state.TileOn(CellId(action.at));
            EXPECT_TRUE(tile) << rule.name << ": no tile on " << action.at;
            // ASSERT_TRUE needs a function that returns void, so the failure is recorded above and
            // the run ends by hand before the missing tile is dereferenced.
            if (!tile) return played;
            move = TileStep{*tile, CellId(action.target)};
        } else if (action.kind == Action::Alt) {
            move = AltStart{PathId(action.at), CellId(action.target)};
        }
        ApplyResult result = Apply(played.state, move);
        // Event texts need the state after the move, so they are made before it is moved out of
        // the result.
        for (const BoardEvent& event : result.events)
            played.events.push_back(BoardEventText(result.state, event));
        played.lastAccepted = result.accepted;
        played.state = std::move(result.state);
    }
    return played;
}

class BoardRules : public testing::TestWithParam<RuleCase> {};

TEST_P(BoardRules, ApplyGivesTheEventsOfTheRules) {
    const RuleCase& rule = GetParam();
    const Played played = Play(rule);
    EXPECT_EQ(played.events, rule.events);
    EXPECT_EQ(played.lastAccepted, rule.lastAccepted);
}

// Spells events as BoardEventText does, with raw cell ids: (4, 7) to (5, 7) is "tileMoved 137
// 138".
std::string Moved(int from, int to) {
    return "tileMoved " + std::to_string(from) + " " + std::to_string(to);
}
std::string Declined(int from, int to) {
    return "moveDeclined " + std::to_string(from) + " " + std::to_string(to);
}
std::string Step(const char* kind, int path, int from, int to) {
    return std::string(kind) + " " + std::to_string(path) + " " + std::to_string(from) + " " +
           std::to_string(to);
}

// A lone tile at (4, 7) with room around it.
PuzzleLevel LoneTile() {
    PuzzleLevel level = Straight();
    // This is the sixth tile in r, and the shuffle cases rely on that position.
    level.r.push_back(C(4, 7));
    return level;
}

// A tile goes one cell per action, along the axis with the larger distance: from (4, 7) toward (8,
// 8) that is 4 against 1, so it goes along x to (5, 7). A refusal by a car or a lock gives no
// event, so an empty list needs lastAccepted to tell a refusal from a request with nothing to do.
const RuleCase kTileCases[] = {
    {"TileStepsOntoAFreeNeighbour",
     LoneTile,
     {TileTo(C(4, 7), C(5, 7))},
     {Moved(C(4, 7), C(5, 7))}},
    {"TileStaysWhenAskedForItsOwnCell", LoneTile, {TileTo(C(4, 7), C(4, 7))}, {}},
    {"TileStepsOneCellTowardAFarCell",
     LoneTile,
     {TileTo(C(4, 7), C(8, 8))},
     {Moved(C(4, 7), C(5, 7))}},
    {"TileStepsAlongZOnATie", LoneTile, {TileTo(C(4, 7), C(5, 8))}, {Moved(C(4, 7), C(4, 8))}},
    {"TileIsDeclinedByATakenCell",
     LoneTile,
     {TileTo(C(4, 7), C(4, 6)), TileTo(C(4, 6), C(4, 5))},
     {Moved(C(4, 7), C(4, 6)), Declined(C(4, 6), C(4, 5))},
     false},
    {"TileUnderACarCannotBeDraggedButOneUnderItsPathCan",
     Straight,
     {TileTo(C(2, 5), C(2, 6)), CarTo(0, C(3, 5)), TileTo(C(2, 5), C(2, 6))},
     {Step("pathAdded", 0, C(2, 5), C(3, 5)), Moved(C(2, 5), C(2, 6))}},
    {"TileNeverEntersTheBorder",
     [] {
         PuzzleLevel level = Straight();
         // Column 0 belongs to the border. The refusal is silent, unlike one by a taken cell.
         level.r.push_back(C(1, 7));
         return level;
     },
     {TileTo(C(1, 7), C(0, 7))},
     {},
     false},
    {"TileOnOneAxisIsDeclinedOffIt",
     [] {
         PuzzleLevel level = LoneTile();
         // The entry pairs the tile's cell with its axis; the step to (4, 8) runs along z and is
         // declined.
         level.mt = {{C(4, 7), static_cast<int>(TileMovement::X)}};
         return level;
     },
     {TileTo(C(4, 7), C(4, 8)), TileTo(C(4, 7), C(3, 7))},
     {Declined(C(4, 7), C(4, 8)), Moved(C(4, 7), C(3, 7))}},
    {"TileReachIsASquareAroundItsOrigin",
     [] {
         PuzzleLevel level = LoneTile();
         // The reach counts per axis from (4, 7): (5, 8) is 1 away on both and allowed after two
         // steps, (6, 8) is 2 away on x.
         level.mm = 1;
         return level;
     },
     {TileTo(C(4, 7), C(5, 7)), TileTo(C(5, 7), C(5, 8)), TileTo(C(5, 8), C(6, 8))},
     {Moved(C(4, 7), C(5, 7)), Moved(C(5, 7), C(5, 8)), Declined(C(5, 8), C(6, 8))},
     false},
    {"TileIsDeclinedByAProp",
     [] {
         PuzzleLevel level = LoneTile();
         level.h = {C(5, 7)};
         return level;
     },
     {TileTo(C(4, 7), C(5, 7))},
     {Declined(C(4, 7), C(5, 7))},
     false},
    {"LockedTileIsRefusedSilentlyAndItsKeyMoves",
     [] {
         PuzzleLevel level = LoneTile();
         level.r.push_back(C(8, 7));
         // The key's cell comes first, then the tiles it locks. The key itself can move.
         level.l = {{C(8, 7), {C(4, 7)}, 0}};
         return level;
     },
     {TileTo(C(4, 7), C(5, 7)), TileTo(C(8, 7), C(9, 7))},
     {Moved(C(8, 7), C(9, 7))}},
    {"StoredShuffleStartsTileOnItsStartCellAndMeasuresReachFromThere",
     [] {
         PuzzleLevel level = LoneTile();
         level.mm = 1;
         // Entry i is the start cell of tile i in r, so the lone tile starts on (4, 9). Reach 1
         // allows (4, 10) but not (4, 11); measured from (4, 7), (4, 10) would already be 3 away.
         level.rs = {C(2, 5), C(3, 5), C(4, 5), C(5, 5), C(6, 5), C(4, 9)};
         return level;
     },
     {TileTo(C(4, 9), C(4, 10)), TileTo(C(4, 10), C(4, 11))},
     {Moved(C(4, 9), C(4, 10)), Declined(C(4, 10), C(4, 11))},
     false},
    {"MirroredTileMovesItsPartnerTheOtherWay",
     [] {
         PuzzleLevel level = LoneTile();
         level.r.push_back(C(10, 7));
         // Tiles are listed in pairs, with one kind per pair in t. The partner mirrors the step on
         // x, and its event comes before that of the dragged tile.
         level.m = {C(4, 7), C(10, 7)};
         level.t = {MirrorMovement::X};
         return level;
     },
     {TileTo(C(4, 7), C(5, 7))},
     {Moved(C(10, 7), C(9, 7)), Moved(C(4, 7), C(5, 7))}},
    {"MirroredTileThatCannotFollowTakesItsPartnerBack",
     [] {
         PuzzleLevel level = LoneTile();
         level.r.push_back(C(10, 7));
         // The prop stops the dragged tile after its partner has already moved. The partner is
         // taken back with an event of its own, so both stay in step.
         level.h = {C(5, 7)};
         level.m = {C(4, 7), C(10, 7)};
         level.t = {MirrorMovement::X};
         return level;
     },
     {TileTo(C(4, 7), C(5, 7))},
     {Moved(C(10, 7), C(9, 7)), Declined(C(4, 7), C(5, 7)), Moved(C(9, 7), C(10, 7))},
     false},
    {"DeletedTileLeavesItsCell",
     [] {
         PuzzleLevel level = LoneTile();
         // The -1 takes the lone tile off the board and frees (4, 7). The tile added below has no
         // entry here and starts on its own cell.
         level.rs = {C(2, 5), C(3, 5), C(4, 5), C(5, 5), C(6, 5), -1};
         level.r.push_back(C(4, 8));
         return level;
     },
     {TileTo(C(4, 8), C(4, 7))},
     {Moved(C(4, 8), C(4, 7))}},
};

INSTANTIATE_TEST_SUITE_P(Tiles, BoardRules, testing::ValuesIn(kTileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two paths on one road: red along row 5 and a second one of `color` from (4, 4) down to
// (4, 6) across it.
std::function<PuzzleLevel()> Crossing(int color, ColorType rule) {
    return [color, rule] {
        PuzzleLevel level = Straight();
        level.c = rule;
        // Row 5 is left out because the red road already has a tile on (4, 5), where the paths
        // meet.
        for (int row : {3, 4, 6, 7}) level.r.push_back(C(4, row));
        level.s.push_back({{C(4, 4)}, {C(4, 7)}, color, {}});
        return level;
    };
}

// In the color cases red drives on to (5, 5), so (4, 5) holds its path but no car and the color
// rule alone decides about path 1. The collision cases leave red's car on (4, 5) under NoColor.
// Additive paths share a cell while no channel is used twice: red and cyan fit, red and red do
// not.
const RuleCase kCarCases[] = {
    {"CarExtendsItsPathOntoRoad",
     Straight,
     {CarTo(0, C(3, 5))},
     {Step("pathAdded", 0, C(2, 5), C(3, 5))}},
    {"CarIsDeclinedOffTheRoad",
     Straight,
     {CarTo(0, C(2, 6))},
     {Step("pathDeclined", 0, C(2, 5), C(2, 6))},
     false},
    {"CarBacksOntoItsPreviousCell",
     Straight,
     {CarTo(0, C(3, 5)), CarTo(0, C(2, 5)), CarTo(0, C(2, 5))},
     {Step("pathAdded", 0, C(2, 5), C(3, 5)), Step("pathRemoved", 0, C(3, 5), C(2, 5))}},
    {"CarReachesItsFinishAndLosesItWhenItDrivesOn",
     [] {
         PuzzleLevel level = Straight();
         // With the finish on (3, 5) the car can drive over it; the goal is lost as soon as the
         // path goes on.
         level.s[0].f = {C(3, 5)};
         level.u = {C(9, 9)};  // a second goal, so reaching the first does not end the round
         return level;
     },
     {CarTo(0, C(3, 5)), CarTo(0, C(4, 5))},
     {Step("pathAdded", 0, C(2, 5), C(3, 5)), "goalReached 0",
      Step("pathAdded", 0, C(3, 5), C(4, 5)), "goalLost 0"}},
    {"ExclusivePathsDoNotCross",
     Crossing(kGreen, ColorType::Exclusive),
     {CarTo(0, C(3, 5)), CarTo(0, C(4, 5)), CarTo(0, C(5, 5)), CarTo(1, C(4, 5))},
     {Step("pathAdded", 0, C(2, 5), C(3, 5)), Step("pathAdded", 0, C(3, 5), C(4, 5)),
      Step("pathAdded", 0, C(4, 5), C(5, 5)), Step("pathDeclined", 1, C(4, 4), C(4, 5))},
     false},
    {"AdditivePathsShareACellUpToWhite",
     Crossing(kCyan, ColorType::Additive),
     {CarTo(0, C(3, 5)), CarTo(0, C(4, 5)), CarTo(0, C(5, 5)), CarTo(1, C(4, 5))},
     {Step("pathAdded", 0, C(2, 5), C(3, 5)), Step("pathAdded", 0, C(3, 5), C(4, 5)),
      Step("pathAdded", 0, C(4, 5), C(5, 5)), Step("pathAdded", 1, C(4, 4), C(4, 5))}},
    {"AdditivePathsOfOneColorDoNotShare",
     Crossing(kRed, ColorType::Additive),
     {CarTo(0, C(3, 5)), CarTo(0, C(4, 5)), CarTo(0, C(5, 5)), CarTo(1, C(4, 5))},
     {Step("pathAdded", 0, C(2, 5), C(3, 5)), Step("pathAdded", 0, C(3, 5), C(4, 5)),
      Step("pathAdded", 0, C(4, 5), C(5, 5)), Step("pathDeclined", 1, C(4, 4), C(4, 5))},
     false},
    {"CarsDoNotDriveIntoEachOther",
     Crossing(kRed, ColorType::NoColor),
     {CarTo(0, C(3, 5)), CarTo(0, C(4, 5)), CarTo(1, C(4, 5))},
     {Step("pathAdded", 0, C(2, 5), C(3, 5)), Step("pathAdded", 0, C(3, 5), C(4, 5)),
      Step("pathDeclined", 1, C(4, 4), C(4, 5))},
     false},
    {"CarsShareACellWhenCollisionsAreAllowed",
     Crossing(kRed, ColorType::NoColor),
     {CarTo(0, C(3, 5)), CarTo(0, C(4, 5)), CarTo(1, C(4, 5))},
     {Step("pathAdded", 0, C(2, 5), C(3, 5)), Step("pathAdded", 0, C(3, 5), C(4, 5)),
      Step("pathAdded", 1, C(4, 4), C(4, 5))},
     true,
     {.carCollisionAllowed = true}},
    {"TileSlidingAwayLeavesThePathsColorOnTheCell",
     [] {
         PuzzleLevel level = Straight();
         level.r.push_back(C(3, 6));
         return level;
     },
     {CarTo(0, C(3, 5)), CarTo(0, C(4, 5)), TileTo(C(3, 6), C(3, 7)), CarTo(0, C(3, 5))},
     {Step("pathAdded", 0, C(2, 5), C(3, 5)), Step("pathAdded", 0, C(3, 5), C(4, 5)),
      Moved(C(3, 6), C(3, 7)), Step("pathRemoved", 0, C(4, 5), C(3, 5))}},
};

INSTANTIATE_TEST_SUITE_P(Cars, BoardRules, testing::ValuesIn(kCarCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Red from (2, 5) to (6, 5) through checkpoints at (3, 5) and (5, 5), under `rule`, with a
// detour road from (3, 5) over row 6 to (5, 5) so the path can reach its finish either way.
std::function<PuzzleLevel()> Checkpoints(GoalType rule) {
    return [rule] {
        PuzzleLevel level = Straight();
        level.g = rule;
        level.s[0].r = {C(3, 5), C(5, 5)};
        // Row 6 runs up to (6, 6), beside the finish, so a path can arrive without touching the
        // checkpoint at (5, 5).
        for (int column = 3; column <= 6; ++column) level.r.push_back(C(column, 6));
        return level;
    };
}

// The same detour gives a message under RequiredGoal and a goal under Goal. Under OrderedGoal,
// backing off (5, 5) must give that checkpoint up, so that entering it again still fits the order.
const RuleCase kGoalCases[] = {
    {"FinishBeforeTheCheckpointsTellsSoAfterADelay",
     Checkpoints(GoalType::RequiredGoal),
     {CarTo(0, C(3, 5)), CarTo(0, C(3, 6)), CarTo(0, C(4, 6)), CarTo(0, C(5, 6)),
      CarTo(0, C(6, 6)), CarTo(0, C(6, 5))},
     {Step("pathAdded", 0, C(2, 5), C(3, 5)), Step("pathAdded", 0, C(3, 5), C(3, 6)),
      Step("pathAdded", 0, C(3, 6), C(4, 6)), Step("pathAdded", 0, C(4, 6), C(5, 6)),
      Step("pathAdded", 0, C(5, 6), C(6, 6)), Step("pathAdded", 0, C(6, 6), C(6, 5)),
      "message Not all required points passed!"}},
    {"FinishAfterEveryCheckpointIsReached",
     Checkpoints(GoalType::RequiredGoal),
     {CarTo(0, C(3, 5)), CarTo(0, C(4, 5)), CarTo(0, C(5, 5)), CarTo(0, C(6, 5))},
     {Step("pathAdded", 0, C(2, 5), C(3, 5)), Step("pathAdded", 0, C(3, 5), C(4, 5)),
      Step("pathAdded", 0, C(4, 5), C(5, 5)), Step("pathAdded", 0, C(5, 5), C(6, 5)),
      "goalReached 0"}},
    {"PlainRuleIgnoresCheckpoints",
     Checkpoints(GoalType::Goal),
     {CarTo(0, C(3, 5)), CarTo(0, C(3, 6)), CarTo(0, C(4, 6)), CarTo(0, C(5, 6)),
      CarTo(0, C(6, 6)), CarTo(0, C(6, 5))},
     {Step("pathAdded", 0, C(2, 5), C(3, 5)), Step("pathAdded", 0, C(3, 5), C(3, 6)),
      Step("pathAdded", 0, C(3, 6), C(4, 6)), Step("pathAdded", 0, C(4, 6), C(5, 6)),
      Step("pathAdded", 0, C(5, 6), C(6, 6)), Step("pathAdded", 0, C(6, 6), C(6, 5)),
      "goalReached 0"}},
    {"OrderedRuleNamesTheWrongOrderAndPointsAtTheNextCheckpoint",
     [] {
         PuzzleLevel level = Checkpoints(GoalType::OrderedGoal)();
         // Now (5, 5) is due first, so the step onto (3, 5) is out of order. The step stands; the
         // message and the flash follow it.
         level.s[0].r = {C(5, 5), C(3, 5)};
         return level;
     },
     {CarTo(0, C(3, 5))},
     {Step("pathAdded", 0, C(2, 5), C(3, 5)), "message Wrong required point order!",
      "checkpointFlash " + std::to_string(C(5, 5))}},
    {"OrderedRuleTakesTheLastCheckpointBackOnUndo",
     Checkpoints(GoalType::OrderedGoal),
     {CarTo(0, C(3, 5)), CarTo(0, C(4, 5)), CarTo(0, C(5, 5)), CarTo(0, C(4, 5)),
      CarTo(0, C(5, 5)), CarTo(0, C(6, 5))},
     {Step("pathAdded", 0, C(2, 5), C(3, 5)), Step("pathAdded", 0, C(3, 5), C(4, 5)),
      Step("pathAdded", 0, C(4, 5), C(5, 5)), Step("pathRemoved", 0, C(5, 5), C(4, 5)),
      Step("pathAdded", 0, C(4, 5), C(5, 5)), Step("pathAdded", 0, C(5, 5), C(6, 5)),
      "goalReached 0"}},
    {"UniversalBlockIsClaimedByAnyCarAndReleasedWithItsCell",
     [] {
         PuzzleLevel level = Straight();
         // The claim lasts while (3, 5) is on the path: driving on gives no goalLost, coming back
         // no second goalReached.
         level.u = {C(3, 5)};
         return level;
     },
     {CarTo(0, C(3, 5)), CarTo(0, C(4, 5)), CarTo(0, C(3, 5))},
     {Step("pathAdded", 0, C(2, 5), C(3, 5)), "goalReached universal",
      Step("pathAdded", 0, C(3, 5), C(4, 5)), Step("pathRemoved", 0, C(4, 5), C(3, 5))}},
    {"UniversalFinishesAreClaimedByWhicheverCarComes",
     [] {
         PuzzleLevel level = Crossing(kGreen, ColorType::Exclusive)();
         level.f = FinishType::Universal;
         // This cell is listed for path 1, yet the goal is reported for path 0, whose car arrives.
         level.s[1].f = {C(4, 6)};
         return level;
     },
     {CarTo(0, C(3, 5)), CarTo(0, C(4, 5)), CarTo(0, C(4, 6))},
     {Step("pathAdded", 0, C(2, 5), C(3, 5)), Step("pathAdded", 0, C(3, 5), C(4, 5)),
      Step("pathAdded", 0, C(4, 5), C(4, 6)), "goalReached 0"}},
    {"PathWaitsForItsPrerequisite",
     [] {
         PuzzleLevel level = Crossing(kGreen, ColorType::Exclusive)();
         level.s[0].f = {C(3, 5)};
         // Start cells in pairs, the prerequisite first. Path 1 takes no step and gives no event
         // until path 0 reaches its finish, which activates it in the same action.
         level.p = {C(2, 5), C(4, 4)};
         return level;
     },
     {CarTo(1, C(4, 3)), CarTo(0, C(3, 5)), CarTo(1, C(4, 3))},
     {Step("pathAdded", 0, C(2, 5), C(3, 5)), "goalReached 0", "pathActivated 1",
      Step("pathAdded", 1, C(4, 4), C(4, 3))}},
    {"AlternativeStartUndoesThePathAndStartsAnew",
     [] {
         PuzzleLevel level = Straight();
         level.r.push_back(C(2, 6));
         // Both cells can start the path. Switching removes it cell by cell before newStart, and
         // asking for (2, 6) again is refused without an event.
         level.s[0].s = {C(2, 5), C(2, 6)};
         return level;
     },
     {CarTo(0, C(3, 5)), CarTo(0, C(4, 5)), AltTo(0, C(2, 6)), AltTo(0, C(2, 6))},
     {Step("pathAdded", 0, C(2, 5), C(3, 5)), Step("pathAdded", 0, C(3, 5), C(4, 5)),
      Step("pathRemoved", 0, C(4, 5), C(3, 5)), Step("pathRemoved", 0, C(3, 5), C(2, 5)),
      "newStart 0 " + std::to_string(C(2, 6))},
     false},
};

INSTANTIATE_TEST_SUITE_P(Goals, BoardRules, testing::ValuesIn(kGoalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BoardRound, CountsItsGoalsAndMovesAndEndsWhenAllAreReached) {
    PuzzleLevel level = Straight();
    // The extra goal keeps the round open after red arrives, which leaves one goal of two reached.
    level.u = {C(9, 9)};
    BoardState state = BoardStateFromLevel(level, kPalette);
    std::vector<std::string> start;
    for (const BoardEvent& event : StartRound(state)) start.push_back(BoardEventText(state, event));
    EXPECT_EQ(start, (std::vector<std::string>{"goalAdded universal", "goalAdded 0"}));
    for (int column = 3; column <= 6; ++column)
        ASSERT_TRUE(ApplyInPlace(state, CarStep{PathId(0), CellId(C(column, 5))}));
    EXPECT_EQ(state.moves, 4);
    EXPECT_EQ(state.goalsReached, 1);
    EXPECT_EQ(state.goals, 2);
    EXPECT_FALSE(state.won);
    EXPECT_EQ(state.cellCount(), 5);
}

TEST(BoardRound, IsOverOnceWon) {
    BoardState state = BoardStateFromLevel(Straight(), kPalette);
    StartRound(state);
    for (int column = 3; column <= 6; ++column)
        ApplyInPlace(state, CarStep{PathId(0), CellId(C(column, 5))});
    ASSERT_TRUE(state.won);
    // A step back to (5, 5) would be an ordinary undo in a running round.
    const ApplyResult after = Apply(state, CarStep{PathId(0), CellId(C(5, 5))});
    EXPECT_FALSE(after.accepted);
    EXPECT_TRUE(after.events.empty());
}

TEST(BoardStates, AreTheSameBoardByTheirPiecesNotByTheirMoves) {
    BoardState start = BoardStateFromLevel(LoneTile(), kPalette);
    StartRound(start);
    const TileId tile = *start.TileOn(CellId(C(4, 7)));
    BoardState there = Apply(start, TileStep{tile, CellId(C(5, 7))}).state;
    BoardState back = Apply(there, TileStep{tile, CellId(C(4, 7))}).state;
    EXPECT_FALSE(SameBoard(start, there));
    EXPECT_TRUE(SameBoard(start, back));
    // Equal boards must have equal hashes, although two moves were counted on the way.
    EXPECT_EQ(BoardHash(start), BoardHash(back));
    EXPECT_EQ(back.moves, 2);
    // Apply leaves the state it was given alone.
    EXPECT_EQ(start.tiles[tile.value].cell, CellId(C(4, 7)));
}

TEST(BoardStateBuilder, RefusesWhatTheLayersRefuse) {
    PuzzleLevel badColor = Straight();
    // The palette ends at index 5.
    badColor.s[0].c = 6;
    EXPECT_THROW(BoardStateFromLevel(badColor, kPalette), LevelDocumentError);
    PuzzleLevel sharedCell = Straight();
    // The red path already starts here.
    sharedCell.u = {C(2, 5)};
    EXPECT_THROW(BoardStateFromLevel(sharedCell, kPalette), LevelDocumentError);
    PuzzleLevel missingKind = Straight();
    // A mirror pair with no kind in t.
    missingKind.m = {C(2, 5), C(3, 5)};
    EXPECT_THROW(BoardStateFromLevel(missingKind, kPalette), LevelDocumentError);
}

TEST(BoardStateBuilder, ConvertsCellsOfAnotherGridAndDropsPathsOffTheBoard) {
    PuzzleLevel level;
    level.d = {13, 13};
    // Rows are 13 long here: 2 + 5 * 13 = 67 is column 2, row 5, which becomes 97 on the wider
    // board. Unconverted, 67 would mean column 10, row 3.
    level.r = {2 + 5 * 13, 3 + 5 * 13};
    level.s = {{{2 + 5 * 13}, {3 + 5 * 13}, kRed, {}}, {{12 * 13 + 12}, {0}, kRed, {}}};
    const BoardState state = BoardStateFromLevel(level, kPalette);
    // The second path is dropped without an error.
    ASSERT_EQ(state.pathCount(), 1u);
    EXPECT_EQ(state.path(PathId(0)).start, CellId(C(2, 5)));
    EXPECT_TRUE(state.TileOn(CellId(C(3, 5))));
}

}  // namespace
