/*
 * Flips toggles and keeps their groups exclusive: a click goes through Press, which may refuse,
 * and then SetIsOn, which switches the others off.
 */
#include "engine/ui/toggle.h"

#include "engine/engine.h"
#include "engine/ui/text.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : scene().FindObjectsOfType<Toggle>(true))
        if (t->group == this) out.push_back(t);
    return out;
}

void Toggle::SetIsOn(bool on) {
    if (m_isOn == on) return;
    // Stored before the others go off, so handlers of their events already see this toggle on. The
    // nested calls pass false and therefore never walk the group again.
    m_isOn = on;
    if (on && group)
        for (Toggle* other : group->toggles())
            if (other != this) other->SetIsOn(false);
    onValueChanged.Raise(on);
}

bool Toggle::Press() {
    if (!IsInteractable()) return false;
    if (m_isOn && group && !group->allowSwitchOff) return false;
    SetIsOn(!m_isOn);
    return true;
}

Text* Toggle::label() const {
    return GetComponentInChildren<Text>();
}

void Toggle::OnPointerClick(const PointerEventData& eventData) {
    if (eventData.button == PointerButton::Primary) Press();
}

}  // namespace engine
