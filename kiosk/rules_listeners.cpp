/*
 * Closes controls or hides meshes for a while and reopens them, driven either by the handler's
 * rules events or by a timed routine. Both mesh variants share MeshHider: Remember runs on
 * enabling and stores the colour and position that Restore later writes back, so it has to come
 * before Hide.
 */
#include "kiosk/rules_listeners.h"

#include "engine/transform.h"

namespace Orvanta::Ludexa {

void RulesListener::Start() {
    handler->onGameRules().Add(this, [this] {
        if (btn) btn->interactable = false;
    });
    handler->onGameRulesFinished().Add(this, [this] {
        if (btn) btn->interactable = true;
    });
}

void RulesListener::Toggle() {
    if (btn) btn->interactable = !btn->interactable;
}

void MeshHider::Remember(const engine::Transform& transform) {
    if (mesh) origColor = mesh->material().color;
    origPos = transform.position();
}

void MeshHider::Hide(engine::Transform& transform) {
    // The collider's earlier state is not stored: initState applies while hidden and its opposite
    // afterwards. With the default false it is off, then on.
    if (collide) collide->SetEnabled(initState);
    if (mesh) mesh->material().color = color;
    engine::Vec3 lowered = transform.position();
    lowered.y = hidePosY;
    transform.SetPosition(lowered);
}

void MeshHider::Restore(engine::Transform& transform) {
    if (collide) collide->SetEnabled(!initState);
    if (mesh) mesh->material().color = origColor;
    transform.SetPosition(origPos);
}

void RulesListenerEx::Start() {
    handler->onGameRules().Add(this, [this] { Hide(transform()); });
    handler->onGameRulesFinished().Add(this, [this] { Restore(transform()); });
}

void ButtonDelayedToggle::DelayToggle() {
    StartRoutine(Toggle());
}

engine::Routine ButtonDelayedToggle::Toggle() {
    BeforeToggle();
    if (button) button->interactable = initState;
    // The routine is suspended here while frames go on; the lines below run delayTime seconds
    // later.
    co_await engine::WaitForSeconds(delayTime);
    if (button) button->interactable = !initState;
    AfterToggle();
}

void ButtonDelayedToggleRules::AfterToggle() {
    // The handler is looked up when the delay is over; without one nothing happens.
    if (auto* handler = FindObjectOfType<GameHandlerBase>()) handler->GameRulesFinished();
}

void MeshDelayedToggle::DelayToggle() {
    StartRoutine(Toggle());
}

engine::Routine MeshDelayedToggle::Toggle() {
    Hide(transform());
    co_await engine::WaitForSeconds(delayTime);
    Restore(transform());
}

}  // namespace Orvanta::Ludexa
