#pragma once
// Scroll bars, and scroll views that move a larger content rect behind their own rect (the
// viewport, which also clips what lies under it).

#include <memory>

#include "engine/event.h"
#include "engine/input/pointer_handlers.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

enum class ScrollDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Selectable, public IDragHandler {
public:
    ScrollDirection direction = ScrollDirection::BottomToTop;
    float size = 0.2f;      // the handle's share of the track, 0..1
    int numberOfSteps = 0;  // 0 or 1: continuous
    Event<float> onValueChanged;

    float value() const { return m_value; }
    // Clamped to 0..1 (and snapped to the steps); raises onValueChanged when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value) { m_value = Constrained(value); }
    bool vertical() const {
        return direction == ScrollDirection::BottomToTop ||
               direction == ScrollDirection::TopToBottom;
    }
    // The value grows toward the left or the bottom.
    bool reversed() const {
        return direction == ScrollDirection::RightToLeft ||
               direction == ScrollDirection::TopToBottom;
    }
    // The player drags the handle; tells whether it was taken.
    bool DragTo(float value);
    // Where the handle lies along the track, 0..1 at its two ends, as it is drawn.
    float handleStart() const;

    // The handle's middle jumps to a press and follows the drag.
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Scrollbar>(*this); }

private:
    float Constrained(float value) const;
    void DragToPointer(Vec2 screenPoint);

    float m_value = 0;
};

class ScrollRect : public UiComponent, public IScrollHandler, public IDragHandler {
public:
    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    float scrollSensitivity = 20;  // canvas units per wheel step
    Event<Vec2> onValueChanged;

    // Each axis 0..1: horizontally 0 shows the content's left edge, vertically 1 its top.
    Vec2 normalizedPosition() const { return m_position; }
    void SetNormalizedPosition(Vec2 position);
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({m_position.x, y}); }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, m_position.y}); }
    // The player turns the wheel over the view; positive y moves toward the top.
    void Scroll(Vec2 wheelSteps);

    void OnScroll(const PointerEventData& eventData) override { Scroll(eventData.scrollDelta); }
    // The content follows a dragging finger.
    void OnDrag(const PointerEventData& eventData) override;

    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<ScrollRect>(*this);
    }
    void RemapReferences(const CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { PlaceContent(); }

private:
    // Content larger than the view, in pixels, per axis (0 where it fits).
    Vec2 ScrollRange() const;
    void PlaceContent();

    Vec2 m_position{0, 1};
    SubscriptionId m_horizontalSubscription = 0;
    SubscriptionId m_verticalSubscription = 0;
};

}  // namespace engine
