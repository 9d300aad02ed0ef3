#pragma once

#include "board/puzzle_game_handler.h"
#include "core/handler_listener.h"

// Pauses and resumes the puzzle round for scene controls and the AR placement.
class PauseHandler : public Orvanta::Ludexa::HandlerListener<PuzzleGameHandler> {
public:
    void TogglePause(bool pause);

protected:
    void Start() override;
};
