#pragma once
// Par and hints for the puzzle HUD. The par is the fewest moves of the level from its start, as
// the solver proved it: a random level's from the check of its shuffle, a shipped level's from
// its stored solution, any other level's found when the round starts (within a short budget;
// the HUD shows none when the search does not settle). A hint shows the next tile move or car
// step of a shortest solution from the position the player has reached: the cell to take and
// the cell to go to light up for a while. A hint costs kHintMoves moves on the counter, so the
// score and the best result recorded say that help was taken.
//
// The position is followed on the puzzle model: every tile move, car step and alternative
// start of the round is applied to the model's board as it happens.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/model/board_state.h"
#include "board/model/move.h"
#include "board/puzzle_game_handler.h"
#include "core/handler_listener.h"
#include "engine/engine.h"
#include "engine/ui/text.h"

class SaveManager;
class ShuffleManager;
class StartFinishEditor;

class PuzzleHints : public Orvanta::Ludexa::HandlerListener<PuzzleGameHandler> {
public:
    static constexpr std::int32_t kHintMoves = 3;
    static constexpr double kParSeconds = 0.5;   // searched when the round starts
    static constexpr double kHintSeconds = 1.5;  // searched when a hint is asked for

    engine::Ref<SaveManager> saveMan;
    engine::Ref<ShuffleManager> shuffle;
    engine::Ref<StartFinishEditor> paths;
    engine::Ref<engine::Text> parText;           // "Par 12"; hidden while there is no par
    engine::Ref<engine::GameObject> fromMarker;  // on the screen, over the board
    engine::Ref<engine::GameObject> toMarker;
    float markerSeconds = 2.5f;
    // Known before the round: the shipped solution's or the shuffle check's.
    std::optional<std::int32_t> knownPar;

    std::optional<std::int32_t> par() const { return m_par; }
    // The position of the round on the model, while it is followed.
    const BoardState* board() const { return m_board && !m_lost ? &*m_board : nullptr; }
    int hintsUsed() const { return m_hintsUsed; }
    // False when the round does not run or no solution is found from here.
    bool ShowHint();
    // The move a hint would show now, if the solver finds one.
    std::optional<Move> NextMove() const;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    // What one frame's events of the round add up to: at most one player action.
    struct FrameEvents {
        std::optional<Move> last;
        bool any = false;
    };

    void BeginRound();
    void Follow();
    void ShowPar();
    void Place(engine::GameObject& marker, CellId cell) const;
    engine::Routine HideMarkers();

    std::optional<BoardState> m_board;  // the round's position on the model
    std::optional<std::int32_t> m_par;
    FrameEvents m_frame;
    bool m_lost = false;  // the model refused what the scene did: no hints
    int m_hintsUsed = 0;
    std::optional<CellId> m_from, m_to;
    std::optional<engine::RoutineId> m_hide;
};
