#pragma once
// Marks a placed prop. A movable tile may not slide onto a cell whose prop collider it hits, and
// the prop test looks for this marker on the hit object or one of its ancestors.

#include <memory>

#include "board/puzzle_game_handler.h"
#include "core/handler_listener.h"

class PropTile : public Orvanta::Ludexa::HandlerListener<PuzzleGameHandler> {
public:
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<PropTile>(*this);
    }
};
