#pragma once
// Undo and redo of the player's tile moves. Undo takes the last tile move back: the tile (and
// its mirror partner) steps back to the cell it came from, and the rules count that step as a
// move like any other, so an undo is never a free rewind. Redo steps it forward again; a new
// move of the player's own drops what could be redone. Ctrl+Z undoes, Ctrl+Y (or
// Ctrl+Shift+Z) redoes. Only moves made while the round runs are kept: the shuffle's are not.

#include <cstdint>
#include <vector>

#include "board/puzzle_game_handler.h"
#include "core/events.h"
#include "core/handler_listener.h"
#include "engine/engine.h"

class ShuffleManager;
class TileNavigator;

class TileMoveHistory : public Orvanta::Ludexa::HandlerListener<PuzzleGameHandler> {
public:
    engine::Ref<ShuffleManager> shuffle;  // its tiles are the ones followed
    EmptyEvent onHistoryChanged;          // what can be undone or redone changed

    // False (and nothing kept changes) when the round is not running, nothing is there, or the
    // tile cannot step back now; a refused step is announced by the tile as any refusal is.
    bool Undo();
    bool Redo();
    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void Update() override;

private:
    struct Step {
        engine::Ref<TileNavigator> tile;
        std::int32_t from = 0;
        std::int32_t to = 0;
    };
    // The steps of one drag update: a tile's, after its mirror partner's.
    struct Action {
        std::vector<Step> steps;
        std::uint64_t frame = 0;
    };

    void WatchTiles();
    void OnTileMoved(TileNavigator* tile, engine::Vec3 from, engine::Vec3 to);
    bool Replay(std::vector<Action>& from, std::vector<Action>& to, bool forward);
    bool RoundRunning() const;

    std::vector<Action> m_undo;
    std::vector<Action> m_redo;
    bool m_replaying = false;
};
