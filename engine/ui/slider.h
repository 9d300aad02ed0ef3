#pragma once
// A value between a minimum and a maximum, dragged along a track.

#include <memory>

#include "engine/event.h"
#include "engine/ui/selectable.h"

namespace engine {

// The track runs from the left (minimum) to the right (maximum) of the rect.
class Slider : public Selectable, public IDragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float value() const { return Constrained(m_value); }
    // Clamped to the range (and rounded with wholeNumbers); raises onValueChanged when the
    // value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value) { m_value = Constrained(value); }
    // 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;
    // The player drags the handle to a fraction of the track; tells whether it was taken.
    bool DragTo(float fraction);

    // The handle jumps to a press and follows the drag.
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Slider>(*this); }

private:
    float Constrained(float value) const;
    void DragToPointer(Vec2 screenPoint);

    float m_value = 0;
};

}  // namespace engine
