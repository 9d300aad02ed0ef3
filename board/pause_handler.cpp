/*
 * Passes pause requests to the puzzle handler and ignores them while none is set.
 */
#include "board/pause_handler.h"

void PauseHandler::TogglePause(bool pause) {
    if (handler) handler->Pause(pause);
}

void PauseHandler::Start() {
    EnsureHandler(*this);
}
