/*
 * Records the player's tile moves as actions on an undo stack and replays them as real moves. When
 * the game starts, WatchTiles subscribes to the shuffle's tiles, and OnTileMoved then groups their
 * steps into actions by frame. Undo and Redo share Replay, which passes an action from one stack
 * to the other only after the tile has really moved.
 */
#include "catalogue/tile_move_history.h"

#include <algorithm>

#include "board/grid_geometry.h"
#include "board/tile_navigator.h"
#include "catalogue/shuffle_manager.h"
#include "engine/input/input.h"

namespace {

constexpr GridDimensions kGrid = GridGeometry::BorderedGridSize();

std::int32_t CellOf(engine::Vec3 position) {
    std::int32_t id = 0;
    GridGeometry::WorldToGridPosition(position, id, kGrid);
    return id;
}

}  // namespace

void TileMoveHistory::Awake() {
    if (!handler) handler = FindObjectOfType<PuzzleGameHandler>();
    // The tiles stand where the shuffle left them by then; its own steps are not the player's.
    if (handler) handler->onGameStarted().Add(this, [this] { WatchTiles(); });
}

void TileMoveHistory::WatchTiles() {
    if (!shuffle) return;
    for (const auto& tile : shuffle->tiles)
        if (tile)
            tile->onTileMoved().Add(
                this, [this](TileNavigator* moved, engine::Vec3 from, engine::Vec3 to) {
                    OnTileMoved(moved, from, to);
                });
}

bool TileMoveHistory::RoundRunning() const {
    return handler && handler->enabled();
}

void TileMoveHistory::OnTileMoved(TileNavigator* tile, engine::Vec3 from, engine::Vec3 to) {
    if (m_replaying || !tile) return;
    const Step step{tile, CellOf(from), CellOf(to)};
    const std::uint64_t frame = time().frameCount;
    // A mirrored drag moves the partner first, in the same update.
    const bool sameDrag =
        !m_undo.empty() && m_undo.back().frame == frame &&
        std::any_of(m_undo.back().steps.begin(), m_undo.back().steps.end(),
                    [tile](const Step& s) { return s.tile == tile || s.tile == tile->mirrorTile; });
    if (sameDrag) {
        Action& action = m_undo.back();
        // A partner that stepped out and back because the dragged tile could not follow.
        const Step& last = action.steps.back();
        // A partner's 12 to 13 followed by 13 to 12 cancels out; an action emptied this way is
        // removed, because Replay relies on a last step.
        if (last.tile == tile && last.from == step.to && last.to == step.from)
            action.steps.pop_back();
        else
            action.steps.push_back(step);
        if (action.steps.empty()) m_undo.pop_back();
    } else {
        m_undo.push_back({{step}, frame});
    }
    m_redo.clear();
    onHistoryChanged.Raise();
}

bool TileMoveHistory::Undo() {
    return Replay(m_undo, m_redo, false);
}

bool TileMoveHistory::Redo() {
    return Replay(m_redo, m_undo, true);
}

bool TileMoveHistory::Replay(std::vector<Action>& from, std::vector<Action>& to, bool forward) {
    if (!RoundRunning() || from.empty()) return false;
    // The dragged tile's step came last; stepping it again moves its partner along.
    const Step& lead = from.back().steps.back();
    TileNavigator* tile = lead.tile.Get();
    if (!tile) return false;
    // The flag keeps OnTileMoved from recording the replayed step as a new move, which would clear
    // m_redo and change the stacks while Replay works on them.
    m_replaying = true;
    const bool moved =
        tile->HandleMove(GridGeometry::GridToWorldPosition(forward ? lead.to : lead.from, kGrid));
    m_replaying = false;
    if (!moved) return false;
    // The action is passed on unchanged, since the direction picks the end: for a step from 20 to
    // 21, undo aims at 20 and redo at 21.
    to.push_back(std::move(from.back()));
    from.pop_back();
    onHistoryChanged.Raise();
    return true;
}

void TileMoveHistory::Update() {
    const engine::Input& input = engine::Input::Of(engine());
    const bool control =
        input.GetKey(engine::Key::LeftControl) || input.GetKey(engine::Key::RightControl);
    if (!control) return;
    const bool shift =
        input.GetKey(engine::Key::LeftShift) || input.GetKey(engine::Key::RightShift);
    // Control and shift are read as held but the letter as just pressed, so one press replays one
    // action.
    if (input.GetKeyDown(engine::Key::Z))
        shift ? Redo() : Undo();
    else if (input.GetKeyDown(engine::Key::Y))
        Redo();
}

void TileMoveHistory::RemapReferences(const engine::CloneMap& map) {
    map.Remap(handler);
    map.Remap(shuffle);
}
