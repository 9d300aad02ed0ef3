/*
 * Follows a running round on a BoardState and asks the solver for the par and for the next move to
 * show. When the round starts, BeginRound builds the board from the serialized level and
 * subscribes to the tiles and cars. Their events only fill m_frame; LateUpdate then applies the
 * frame's last step to m_board. NextMove solves from that board, and ShowHint turns the answer
 * into two cells, charges the moves and lights the markers until HideMarkers runs out.
 */
#include "scenes/puzzle_hints.h"

#include <variant>

#include "board/grid_geometry.h"
#include "board/level_document.h"
#include "board/model/apply.h"
#include "board/save_manager.h"
#include "board/tile_navigator.h"
#include "catalogue/shuffle_manager.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/overloaded.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "paths/car_navigator.h"
#include "paths/goal_evaluator.h"
#include "paths/start_block.h"
#include "paths/start_finish_editor.h"
#include "scenes/level_solving.h"
#include "solver/solver.h"

namespace {

constexpr GridDimensions kGrid = GridGeometry::BorderedGridSize();

CellId CellOf(engine::Vec3 position) {
    std::int32_t id = 0;
    GridGeometry::WorldToGridPosition(position, id, kGrid);
    return CellId(id);
}

}  // namespace

// Both markers go dark and ShowPar hides its row, because m_par has no value until a round has
// begun.
void PuzzleHints::Awake() {
    if (!handler) handler = FindObjectOfType<PuzzleGameHandler>();
    if (handler) handler->onGameStarted().Add(this, [this] { BeginRound(); });
    for (auto* marker : {fromMarker.Get(), toMarker.Get()})
        if (marker) marker->SetActive(false);
    ShowPar();
}

// Every position followed later builds on this first board. If the document can't be parsed, the
// return comes before any subscription, so nothing is followed and m_par is not set.
void PuzzleHints::BeginRound() {
    if (!saveMan || !shuffle || !paths) return;
    // The level as it starts now: the layers write the tiles' starting cells.
    try {
        m_board = StartedBoard(ParseLevelDocument(saveMan->SerializeLevel("")));
    } catch (const LevelDocumentError& error) {
        engine::Log::Warn(std::string("Hints: the level has no model: ") + error.what());
        return;
    }
    const BoardState& board = *m_board;
    // Which scene tile and car are which on the model.
    for (std::size_t t = 0; t < board.tiles.size(); ++t) {
        // The model numbers tiles by index, the scene finds them by their original cell. The
        // lambda keeps the index as a TileId, so later moves need no lookup even though the tile
        // has left that cell.
        auto found = shuffle->tileGrid.find(board.layout->tiles[t].original.value);
        if (found == shuffle->tileGrid.end() || !found->second) continue;
        const TileId id(static_cast<std::int32_t>(t));
        found->second->onTileMoved().Add(this,
                                         [this, id](TileNavigator*, engine::Vec3, engine::Vec3 to) {
                                             // Assigning replaces an earlier event of the same
                                             // frame, which is how the last one wins.
                                             m_frame = {TileStep{id, CellOf(to)}, true};
                                         });
    }
    for (std::size_t p = 0; p < board.paths.size(); ++p) {
        const StartFinishPair* pair = paths->GetPair(board.layout->paths[p].start.value);
        CarNavigator* car = pair && pair->start ? pair->start->car() : nullptr;
        if (!car) continue;
        const PathId id(static_cast<std::int32_t>(p));
        // An alternative start's undo steps come before its new start, in the same frame.
        auto step = [this, id](CarNavigator*, engine::Vec3, engine::Vec3 to) {
            m_frame = {CarStep{id, CellOf(to)}, true};
        };
        car->onPathAdded.Add(this, step);
        car->onPathRemoved.Add(this, step);
        car->onNewStartPosition.Add(this, [this, id](CarNavigator*, engine::Vec3 start) {
            m_frame = {AltStart{id, CellOf(start)}, true};
        });
    }
    // A proven par is kept in knownPar, so it is searched for at most once; a search that ends
    // without a solution leaves the row hidden.
    if (!knownPar) {
        SolverBudget budget;
        budget.seconds = kParSeconds;
        const SolverResult result = Solve(board, budget);
        if (result.outcome == SolverResult::Outcome::Solved) knownPar = result.par;
    }
    m_par = knownPar;
    ShowPar();
}

void PuzzleHints::ShowPar() {
    if (!parText) return;
    // The value's row, caption included.
    engine::GameObject* row = parText->gameObject().parent();
    (row ? *row : parText->gameObject()).SetActive(m_par.has_value());
    if (m_par) parText->text = std::to_string(*m_par);
}

// The dragged tile's or car's step comes last in its frame (a mirror partner's first), so the
// frame's last step is the player's action; the model moves the partner itself.
void PuzzleHints::LateUpdate() {
    if (!m_frame.any) return;
    // Taken and cleared before the checks below, so a step that is skipped can't be applied in a
    // later frame.
    const FrameEvents frame = m_frame;
    m_frame = {};
    if (!m_board || m_lost || !frame.last) return;
    // After one refusal the model no longer matches the scene. m_lost then makes board() return
    // null and NextMove return nothing, instead of hints for a wrong position.
    if (!ApplyInPlace(*m_board, *frame.last)) {
        m_lost = true;
        engine::Log::Warn("Hints: the model refused a move of the round; no more hints");
    }
}

std::optional<Move> PuzzleHints::NextMove() const {
    if (!m_board || m_lost) return std::nullopt;
    SolverBudget budget;
    budget.seconds = kHintSeconds;
    const SolverResult result = Solve(*m_board, budget);
    // An empty move list means there is no step left to show, and front() needs at least one.
    if (result.outcome != SolverResult::Outcome::Solved || result.moves.empty())
        return std::nullopt;
    return result.moves.front();
}

bool PuzzleHints::ShowHint() {
    if (!handler || !handler->enabled()) return false;
    const std::optional<Move> next = NextMove();
    if (!next) return false;
    // Dereferencing is valid here since NextMove gives a move only when m_board is set.
    const BoardState& board = *m_board;
    std::visit(engine::Overloaded{
                   [&](const TileStep& step) {
                       m_from = board.tiles[step.tile.value].cell;
                       m_to = step.target;
                   },
                   [&](const CarStep& step) {
                       m_from = board.CarCell(step.path);
                       m_to = step.target;
                   },
                   [&](const AltStart& start) {
                       m_from = board.CarCell(start.path);
                       m_to = start.cell;
                   },
               },
               *next);
    ++m_hintsUsed;
    if (GoalEvaluator* goals = handler->goalEvaluator()) goals->AddMoves(kHintMoves);
    if (fromMarker) Place(*fromMarker, *m_from);
    if (toMarker) Place(*toMarker, *m_to);
    // Without this, an earlier hint's timer would darken the new one: with 2.5 seconds, a hint
    // asked for 2 seconds after another would vanish after half a second.
    if (m_hide) StopRoutine(*m_hide);
    m_hide = StartRoutine(HideMarkers());
    return true;
}

void PuzzleHints::Place(engine::GameObject& marker, CellId cell) const {
    marker.SetActive(true);
    const engine::Camera* eye = engine::Camera::main(engine());
    if (!eye) return;
    // Computed once per hint; the marker does not follow a camera that moves afterwards.
    const engine::Vec3 screen =
        eye->WorldToScreenPoint(GridGeometry::GridToWorldPosition(cell.value, kGrid));
    engine::RectTransform::Of(marker).SetScreenPosition({screen.x, screen.y});
}

engine::Routine PuzzleHints::HideMarkers() {
    co_await engine::WaitForSeconds(markerSeconds);
    for (auto* marker : {fromMarker.Get(), toMarker.Get()})
        if (marker) marker->SetActive(false);
    // The routine is finished, so the next ShowHint must not try to stop it.
    m_hide.reset();
}

void PuzzleHints::RemapReferences(const engine::CloneMap& map) {
    map.Remap(handler);
    map.Remap(saveMan);
    map.Remap(shuffle);
    map.Remap(paths);
    map.Remap(parText);
    map.Remap(fromMarker);
    map.Remap(toMarker);
}
