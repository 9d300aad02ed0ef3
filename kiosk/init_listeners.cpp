/*
 * Both listeners subscribe to the round's init at Start and keep the whole effect in RunInit, so
 * it can also be called directly.
 */
#include "kiosk/init_listeners.h"

namespace Orvanta::Ludexa {

void GameInitListener::Start() {
    handler->onGameInit().Add(this, [this] { RunInit(); });
}

void GameInitListener::RunInit() {
    if (btn) btn->interactable = true;
}

void ToggleOnInitListener::Start() {
    handler->onGameInit().Add(this, [this] { RunInit(); });
}

void ToggleOnInitListener::RunInit() {
    SwitchAll(initState);
    if (resetTime > 0) StartRoutine(ResetLater());
}

void ToggleOnInitListener::SwitchAll(bool state) {
    for (const auto& object : objects)
        if (object) object->SetActive(state);
}

engine::Routine ToggleOnInitListener::ResetLater() {
    co_await engine::WaitForSeconds(resetTime);
    // The objects get the opposite of initState, not the state each had before.
    SwitchAll(!initState);
}

}  // namespace Orvanta::Ludexa
