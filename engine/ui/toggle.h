#pragma once
// An on/off switch, and groups in which at most one toggle is on (tabs, radio choices).

#include <memory>
#include <vector>

#include "engine/clone_map.h"
#include "engine/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Text;
class Toggle;

class ToggleGroup : public Component {
public:
    // Whether pressing the toggle that is on may leave none on.
    bool allowSwitchOff = false;

    // The toggles of this group in hierarchy order, inactive ones included.
    std::vector<Toggle*> toggles() const;

    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<ToggleGroup>(*this);
    }
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<ToggleGroup> group;
    Event<bool> onValueChanged;

    bool isOn() const { return m_isOn; }
    // Raises onValueChanged when the value changes. Switching on turns the group's other
    // toggles off first (each raising its own event).
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { m_isOn = on; }
    // The player presses it: it flips, unless it is the group's toggle that is on and the
    // group keeps one on. Tells whether the press was taken.
    bool Press();
    Text* label() const;

    void OnPointerClick(const PointerEventData& eventData) override;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Toggle>(*this); }
    void RemapReferences(const CloneMap& map) override { map.Remap(group); }

private:
    bool m_isOn = false;
};

}  // namespace engine
