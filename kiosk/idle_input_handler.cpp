#include "kiosk/idle_input_handler.h"

#include "engine/input/input.h"
#include "kiosk/tuio_input.h"

namespace Orvanta::Ludexa {

void IdleInputHandler::Start() {
    handler->onGameInit().Add(this, [this] { Watch(true); });
    handler->onGameRulesFinished().Add(this, [this] { Watch(true); });
    handler->onGameStarted().Add(this, [this] { Watch(false); });
    handler->onGameRules().Add(this, [this] { Watch(false); });
}

void IdleInputHandler::Watch(bool on) {
    timer = 0;
    active = on;
}

void IdleInputHandler::Update() {
    if (!active) return;
    if (CheckForAnyInput()) {
        timer = 0;
        return;
    }
    // Each of the two fires once, in the frame whose span reaches its time (a frame that ends
    // exactly on it counts, or frame times that add up to it would skip it for good).
    const float before = timer;
    const float after = timer + time().deltaTime;
    if (before < timeForWarning && timeForWarning <= after) handler->GameIdleWarning();
    if (before < timeForRestart && timeForRestart <= after) handler->IdleAbort();
    timer = after;
}

bool IdleInputHandler::CheckForAnyInput() {
    const engine::Input& input = engine::Input::Of(engine());
    return input.anyKey() || input.touchCount() > 0;
}

bool TUIOIdleInputHandler::CheckForAnyInput() {
    return tuio && tuio->cursorCount() > 0;
}

}  // namespace Orvanta::Ludexa
