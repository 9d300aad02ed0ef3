/*
 * Plays a script on the puzzle model and reports the rule events as text lines. RunModelReplay
 * builds the start state and hands it to a ModelSession, whose Run starts a round, performs the
 * actions in order and closes with the result line. Moves pass through Apply, which changes the
 * state in place and gives the events to Tell. Tell prints them or holds back one delayed message:
 * a path step or a restart drops it, a long enough wait or the script's end prints it.
 */
#include "scenes/model_replay.h"

#include <optional>

#include "board/board_state_builder.h"
#include "board/level_document.h"
#include "board/model/apply.h"
#include "board/model/board_event_text.h"
#include "board/model/goal_rule.h"
#include "paths/path_palette.h"

namespace {

// What the scene's replay tells of the rules; the rest is the scene's feedback.
bool Told(const BoardEvent& event) {
    return !std::holds_alternative<NewStartPosition>(event) &&
           !std::holds_alternative<PathActivated>(event) &&
           !std::holds_alternative<CheckpointFlash>(event);
}

class ModelSession {
public:
    ModelSession(BoardState start, const ReplayOutput& output)
        : m_start(std::move(start)), m_state(m_start), m_output(output) {}

    ModelReplayResult Run(const std::vector<ReplayAction>& script) {
        Start();
        for (const ReplayAction& action : script) Perform(action);
        ShowDelayedMessage();
        ModelReplayResult result;
        result.outcome = m_state.won ? ReplayResult::Outcome::Won : ReplayResult::Outcome::Running;
        result.moves = m_state.moves;
        result.goalsReached = m_state.goalsReached;
        result.goals = m_state.goals;
        m_output(result.Line());
        return result;
    }

private:
    void Start() {
        m_state = m_start;
        // Cleared before Tell, which may store a new message from the round's opening events.
        m_delayedMessage.reset();
        Tell(StartRound(m_state));
    }

    void Tell(const BoardEvents& events) {
        for (const BoardEvent& event : events) {
            // Every path step cancels a message still waiting.
            if (std::holds_alternative<PathAdded>(event) ||
                std::holds_alternative<PathRemoved>(event))
                m_delayedMessage.reset();
            if (const auto* message = std::get_if<GoalMessage>(&event);
                message && message->delayed) {
                m_delayedMessage = message->text;
                continue;
            }
            // The whole move is already applied here, so the text of each of its events is made
            // from the state after the move.
            if (Told(event)) m_output(BoardEventText(m_state, event));
        }
    }

    void ShowDelayedMessage() {
        if (!m_delayedMessage) return;
        m_output("message " + *m_delayedMessage);
        m_delayedMessage.reset();
    }

    void Apply(const Move& move) {
        BoardEvents events;
        ApplyInPlace(m_state, move, &events);
        Tell(events);
    }

    // Scripts name a path by its document index, which need not be its position in m_state.paths.
    // The state's paths and the layout's paths run in parallel, so the position found in one
    // serves the other. An unknown index gives nullopt, and the action is skipped.
    std::optional<PathId> PathOf(int documentIndex) const {
        for (std::size_t p = 0; p < m_state.paths.size(); ++p)
            if (m_state.layout->paths[p].documentIndex == documentIndex)
                return PathId(static_cast<std::int32_t>(p));
        return std::nullopt;
    }

    void Perform(const ReplayAction& action) {
        switch (action.kind) {
            // The first cell picks the tile and the rest are its steps: cells 5, 6, 7 move the
            // tile on 5 to 6, then to 7. The tile is looked up once, so later steps stay with it.
            // The list must not be empty.
            case ReplayAction::Kind::Tile:
                // The tile under the press takes the drag; a press beside every tile drags
                // nothing.
                if (auto tile = m_state.TileOn(CellId(action.cells.front())))
                    for (auto cell = action.cells.begin() + 1; cell != action.cells.end(); ++cell)
                        Apply(TileStep{*tile, CellId(*cell)});
                break;
            // Unlike a tile drag, the first cell is already a step here, since the path index
            // picks the car.
            case ReplayAction::Kind::Car:
                if (auto path = PathOf(action.path))
                    for (std::int32_t cell : action.cells) Apply(CarStep{*path, CellId(cell)});
                break;
            case ReplayAction::Kind::AltStart:
                if (auto path = PathOf(action.path))
                    Apply(AltStart{*path, CellId(action.cells.front())});
                break;
            case ReplayAction::Kind::Wait:
                // Waits are not added up: two waits that are each shorter than the delay leave the
                // message waiting.
                if (action.seconds >= GoalRule::kDelayTime) ShowDelayedMessage();
                break;
            case ReplayAction::Kind::Restart:
                Start();
                break;
        }
    }

    // Must stay declared before m_state, which is initialised as a copy of it. Being const, it
    // gives every restart the same position.
    const BoardState m_start;
    BoardState m_state;
    ReplayOutput m_output;
    std::optional<std::string> m_delayedMessage;
};

}  // namespace

std::string ModelReplayResult::Line() const {
    return std::string("result ") + OutcomeName(outcome) + " moves=" + std::to_string(moves) +
           " goals=" + std::to_string(goalsReached) + "/" + std::to_string(goals);
}

ModelReplayResult RunModelReplay(const PuzzleLevel& level, const std::vector<ReplayAction>& script,
                                 const ReplayOutput& output) {
    const std::vector<engine::Rgba> palette = PathPaletteColors();
    BoardState start;
    try {
        start = BoardStateFromLevel(level, palette);
    } catch (const LevelDocumentError& error) {
        throw ReplayLevelError(error.what());
    }
    return ModelSession(std::move(start), output).Run(script);
}
