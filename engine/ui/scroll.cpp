/*
 * Converts pointer positions, drags and wheel steps into normalized positions for scroll bars and
 * scroll views. A bar's change reaches the view through the subscriptions made in OnEnable; the
 * view then moves its content and writes position and handle size back to the bars without raising
 * their events, which keeps the two from answering each other. PlaceContent also runs in
 * LateUpdate, so changed sizes are picked up.
 */
#include "engine/ui/scroll.h"

#include <algorithm>
#include <cmath>

#include "engine/clone_map.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Scrollbar ------------------------------------------------------------------------------------

float Scrollbar::Constrained(float value) const {
    float v = Clamp01(value);
    if (numberOfSteps <= 1) return v;
    float steps = static_cast<float>(numberOfSteps - 1);
    // Five steps leave four gaps, so 0.4 becomes round(1.6) / 4 = 0.5.
    return std::round(v * steps) / steps;
}

void Scrollbar::SetValue(float value) {
    float v = Constrained(value);
    if (v == m_value) return;
    m_value = v;
    onValueChanged.Raise(m_value);
}

bool Scrollbar::DragTo(float value) {
    if (!IsInteractable()) return false;
    SetValue(value);
    return true;
}

float Scrollbar::handleStart() const {
    float free = 1 - Clamp01(size);
    // A handle of size 0.2 has 0.8 of the track to move in, so value 1 starts it at 0.8, or at 0
    // when reversed.
    return free * (reversed() ? 1 - m_value : m_value);
}

void Scrollbar::OnPointerDown(const PointerEventData& eventData) {
    // The base decides whether this counts as a press, so it must run before isPressed is read.
    Selectable::OnPointerDown(eventData);
    if (isPressed()) DragToPointer(eventData.position);
}

void Scrollbar::OnDrag(const PointerEventData& eventData) {
    if (isPressed()) DragToPointer(eventData.position);
}

void Scrollbar::DragToPointer(Vec2 screenPoint) {
    Rect track = ScreenRect();
    float length = vertical() ? track.height : track.width;
    float offset = vertical() ? screenPoint.y - track.y : screenPoint.x - track.x;
    float handle = Clamp01(size) * length;
    // A handle that fills the track has nowhere to go, and the division below would be by zero.
    if (length - handle <= 0) return;
    // Half a handle is taken off so its middle lands under the pointer: on a 200-pixel track with
    // size 0.2, offset 100 gives (100 - 20) / 160 = 0.5.
    float along = (offset - handle * 0.5f) / (length - handle);
    DragTo(reversed() ? 1 - along : along);
}

// ScrollRect -----------------------------------------------------------------------------------

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    Vec2 clamped{Clamp01(position.x), Clamp01(position.y)};
    if (clamped.x == m_position.x && clamped.y == m_position.y) return;
    m_position = clamped;
    PlaceContent();
    onValueChanged.Raise(m_position);
}

void ScrollRect::Scroll(Vec2 wheelSteps) {
    if (!IsShown()) return;
    Vec2 range = ScrollRange();
    // Sensitivity is in canvas units and the range in pixels: one step of 20 units at scale 2 over
    // a 400-pixel range moves the position by 0.1.
    Vec2 step = wheelSteps * (scrollSensitivity * CanvasScaleOf(gameObject()));
    Vec2 next = m_position;
    if (horizontal && range.x > 0) next.x += step.x / range.x;
    if (vertical && range.y > 0) next.y += step.y / range.y;
    SetNormalizedPosition(next);
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
    if (!IsShown()) return;
    Vec2 range = ScrollRange();
    Vec2 next = m_position;
    // Content moves against the position, so the delta is subtracted: a drag of 50 pixels up over
    // a 200-pixel range lowers y by 0.25, which raises the content by 50.
    if (horizontal && range.x > 0) next.x -= eventData.delta.x / range.x;
    if (vertical && range.y > 0) next.y -= eventData.delta.y / range.y;
    SetNormalizedPosition(next);
}

void ScrollRect::RemapReferences(const CloneMap& map) {
    map.Remap(content);
    map.Remap(horizontalScrollbar);
    map.Remap(verticalScrollbar);
}

void ScrollRect::OnEnable() {
    if (Scrollbar* bar = horizontalScrollbar.Get())
        m_horizontalSubscription =
            bar->onValueChanged.Add(this, [this](float v) { SetHorizontalNormalizedPosition(v); });
    if (Scrollbar* bar = verticalScrollbar.Get())
        m_verticalSubscription =
            bar->onValueChanged.Add(this, [this](float v) { SetVerticalNormalizedPosition(v); });
    PlaceContent();
}

void ScrollRect::OnDisable() {
    if (Scrollbar* bar = horizontalScrollbar.Get())
        bar->onValueChanged.Remove(m_horizontalSubscription);
    if (Scrollbar* bar = verticalScrollbar.Get())
        bar->onValueChanged.Remove(m_verticalSubscription);
}

Vec2 ScrollRect::ScrollRange() const {
    if (!content) return {};
    Rect view = ScreenRect();
    Rect inner = content->ScreenRect();
    // Content smaller than the view gives 0, and PlaceContent then holds it at the view's left or
    // top edge.
    return {std::max(0.0f, inner.width - view.width), std::max(0.0f, inner.height - view.height)};
}

void ScrollRect::PlaceContent() {
    RectTransform* inner = content.Get();
    if (!inner) return;
    Rect view = ScreenRect();
    Rect now = inner->ScreenRect();
    Vec2 range = ScrollRange();
    Vec2 shift{};
    // Each shift is the target edge minus the present one, so repeated calls do not add up.
    // Vertically the top edges count: with range 200, y 1 aligns them and y 0 lifts the content by
    // 200, showing its bottom.
    if (horizontal) shift.x = view.x - range.x * m_position.x - now.x;
    if (vertical) shift.y = view.max().y + range.y * (1 - m_position.y) - now.max().y;
    inner->anchoredPosition += shift / CanvasScaleOf(gameObject());

    // A 300-pixel view on 1200 pixels of content gives a handle of 0.25; empty content gives a
    // full one.
    auto share = [](float viewSize, float contentSize) {
        return contentSize > 0 ? std::min(1.0f, viewSize / contentSize) : 1.0f;
    };
    if (Scrollbar* bar = horizontalScrollbar.Get()) {
        bar->SetValueWithoutNotify(m_position.x);
        bar->size = share(view.width, now.width);
    }
    if (Scrollbar* bar = verticalScrollbar.Get()) {
        bar->SetValueWithoutNotify(m_position.y);
        bar->size = share(view.height, now.height);
    }
}

}  // namespace engine
