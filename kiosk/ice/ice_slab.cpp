/*
 * Turns pointer presses on a slab into a moving flag and an entry event, plays its step sounds and
 * glides it to a pose over several frames. Presses count only while canInteract is set. The
 * physics kind runs the base handling first, then keeps its rigidbody kinematic while the slab is
 * out of play and rocks it after a step.
 */
#include "kiosk/ice/ice_slab.h"

#include "engine/game_object.h"
#include "engine/transform.h"

namespace Orvanta::Ludexa {

void IceSlab::Awake() {
    if (!sound) sound = GetComponent<engine::AudioSource>();
}

void IceSlab::OnPointerDown(const engine::PointerEventData&) {
    if (!canInteract) return;
    moving = true;
    onEntered.Raise();
}

void IceSlab::OnPointerUp(const engine::PointerEventData&) {
    moving = false;
}

void IceSlab::ToggleInteractable() {
    canInteract = !canInteract;
    // Out of play a slab no longer sinks: a foot left on it must not fail the next attempt.
    if (!canInteract) moving = false;
}

void IceSlab::WrongStep() {
    Play(wrongStepSound);
}

void IceSlab::StepSound(int id) {
    if (!sound || stepSounds.empty()) return;
    const int count = static_cast<int>(stepSounds.size());
    // With three sounds, id 2 plays the third, while 3 or -1 draws one at random.
    Play(stepSounds[id >= 0 && id < count ? id : randomizer.Next(count)]);
}

void IceSlab::Play(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (sound && clip) sound->PlayOneShot(clip);
}

void IceSlab::AnimatePositionRotation(engine::Vec3 endPos, engine::Quat endRot, float duration) {
    StartRoutine(Glide(endPos, endRot, duration));
}

engine::Routine IceSlab::Glide(engine::Vec3 endPos, engine::Quat endRot, float duration) {
    // The start pose is read once, so the easing runs between two fixed poses rather than from the
    // pose of the last frame.
    const engine::Vec3 fromPos = transform().position();
    const engine::Quat fromRot = transform().rotation();
    for (float elapsed = 0; elapsed < duration; elapsed += time().deltaTime) {
        const float s = engine::SmoothStep01(elapsed / duration);
        transform().SetPosition(engine::Vec3::Lerp(fromPos, endPos, s));
        transform().SetRotation(engine::Quat::Slerp(fromRot, endRot, s));
        co_await engine::NextFrame();
    }
}

void IceSlabPhysics::Awake() {
    IceSlab::Awake();
    if (!rb) rb = GetComponent<engine::Rigidbody>();
    if (rb) rb->isKinematic = !canInteract;
}

void IceSlabPhysics::OnPointerDown(const engine::PointerEventData& eventData) {
    IceSlab::OnPointerDown(eventData);
    // canInteract is tested again because a listener of the entry event just raised may have
    // switched the slab off.
    if (canInteract && rb) StartRoutine(Rock(eventData.pointerCurrentRaycast.worldPosition));
}

void IceSlabPhysics::ToggleInteractable() {
    IceSlab::ToggleInteractable();
    if (rb) rb->isKinematic = !canInteract;
}

engine::Routine IceSlabPhysics::Rock(engine::Vec3 point) {
    co_await engine::NextFrame();
    if (rb) rb->AddForceAtPosition(force, point, engine::ForceMode::Impulse);
    co_await engine::WaitForSeconds(1);
    // The three impulses cancel out: with the default force they are -2, 4 and -2 along y.
    if (rb) rb->AddForceAtPosition(force * -2.0f, point, engine::ForceMode::Impulse);
    co_await engine::WaitForSeconds(1);
    if (rb) rb->AddForceAtPosition(force, point, engine::ForceMode::Impulse);
}

}  // namespace Orvanta::Ludexa
