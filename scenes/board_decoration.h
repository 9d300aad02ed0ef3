#pragma once
// The decoration of the game scene around the level's own props: the level's ready-made prop
// set. It is laid out when the tiles have their starting cells, and whatever of it stands where
// a tile can reach is taken away again, so decoration never blocks a move the level needs.
// Nothing is generated where tiles move.

#include "board/puzzle_game_handler.h"
#include "core/handler_listener.h"
#include "engine/engine.h"

class PropEditor;

class BoardDecoration : public Orvanta::Ludexa::HandlerListener<PuzzleGameHandler> {
public:
    engine::Ref<PropEditor> propEditor;         // whose templates the set names
    engine::Ref<engine::GameObject> container;  // where the set goes

    // Takes away the decoration on every cell a tile can reach now.
    void ClearReachableCells();

protected:
    void Awake() override;

private:
    engine::Routine LayOut();
    bool m_laidOut = false;
};
