/*
 * Drives a marker's pulse from one clock, timeAnim: below animLength it sets the sprite's scale
 * each update, and from animLength on the marker rests. ManualTrigger starts a pulse by setting
 * the clock back to zero.
 */
#include "paths/marker_animator.h"

#include <algorithm>

void MarkerAnimator::ResetAnimation() {
    SetSpriteScale(scaleMinMax.x);
    ShowSprite(true);
}

void MarkerAnimator::ManualTrigger() {
    timeAnim = 0;
    ShowSprite(true);
}

void MarkerAnimator::RemapReferences(const engine::CloneMap& map) {
    HandlerListener::RemapReferences(map);
    map.Remap(sprite);
}

void MarkerAnimator::Start() {
    EnsureHandler(*this);
    // Starting at the end of the pulse keeps the marker at rest until it is triggered.
    timeAnim = animLength;
    ResetAnimation();
}

void MarkerAnimator::OnEnable() {
    if (IsStarted()) ResetAnimation();
}

void MarkerAnimator::OnDisable() {
    SetSpriteScale(scaleMinMax.y);
    ShowSprite(false);
}

void MarkerAnimator::UpdateAnimation() {
    if (timeAnim >= animLength) return;
    // With scales 1 to 2 and a length of 0.5, 0.25 seconds in gives fraction 0.5 and scale 1.5.
    const float fraction = animLength > 0 ? std::min(1.0f, timeAnim / animLength) : 1.0f;
    SetSpriteScale(scaleMinMax.x + (scaleMinMax.y - scaleMinMax.x) * fraction);
    timeAnim += time().deltaTime;
    if (timeAnim >= animLength) ResetAnimation();
}

void MarkerAnimator::SetSpriteScale(float scale) {
    if (sprite) sprite->transform().localScale = {scale, scale, scale};
}

void MarkerAnimator::ShowSprite(bool shown) {
    if (sprite) sprite->visible = shown;
}
