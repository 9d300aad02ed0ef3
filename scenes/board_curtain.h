#pragma once
// Hides the level until its tiles lie where the round starts them: a sheet of ground over the
// board from the moment the scene is built, lifted when the round's before-start phase comes.
// The player never sees the solved board of a shuffled level, on a restart neither. It takes
// no pointer and casts no shadow.

#include "board/puzzle_game_handler.h"
#include "core/handler_listener.h"

class BoardCurtain : public Orvanta::Ludexa::HandlerListener<PuzzleGameHandler> {
public:
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<BoardCurtain>(*this);
    }

protected:
    void Awake() override;
};
