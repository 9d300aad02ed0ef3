/*
 * Maps a pointer's place along the track to a value between the two limits. A press or drag
 * becomes a fraction of the track's width, DragTo interpolates it, and SetValue constrains the
 * result and raises onValueChanged if it differs.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Constrained(float value) const {
    // The limits may come in reverse, and std::clamp needs them in order.
    float lo = std::min(minValue, maxValue);
    float hi = std::max(minValue, maxValue);
    float v = std::clamp(value, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float value) {
    float v = Constrained(value);
    if (v == this->value()) return;
    m_value = v;
    onValueChanged.Raise(m_value);
}

float Slider::normalizedValue() const {
    float span = maxValue - minValue;
    // With minValue 10 and maxValue 0 the span is -10, so value 4 gives 0.6.
    return span == 0 ? 0 : Clamp01((value() - minValue) / span);
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (isPressed()) DragToPointer(eventData.position);
}

void Slider::OnDrag(const PointerEventData& eventData) {
    if (isPressed()) DragToPointer(eventData.position);
}

void Slider::DragToPointer(Vec2 screenPoint) {
    Rect track = ScreenRect();
    if (track.width > 0) DragTo((screenPoint.x - track.x) / track.width);
}

bool Slider::DragTo(float fraction) {
    if (!IsInteractable()) return false;
    SetValue(Lerp(minValue, maxValue, Clamp01(fraction)));
    return true;
}

}  // namespace engine
