#pragma once
// A drop-down list of text options with one chosen. The open list is part of the model: its
// rows lie below the drop-down (above it where the screen ends), each as high as the drop-down.

#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    std::vector<std::string> options;
    int fontSize = 14;  // canvas units, of the caption and the list
    Event<int> onValueChanged;

    // The chosen index; 0 while there are no options.
    int value() const { return m_value; }
    // Clamped to the options; raises onValueChanged when the value changes.
    void SetValue(int index);
    void SetValueWithoutNotify(int index) { m_value = Clamped(index); }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& more);
    // The text of the chosen option; empty without options.
    std::string captionText() const;
    // The player opens the list; while it is open the UI takes every pointer and gives it to
    // the drop-down: a click on a row chooses it, any other click closes the list. Tells
    // whether it opened.
    bool Show();
    void Hide() { m_expanded = false; }
    bool IsExpanded() const { return m_expanded && IsShown(); }
    // The player picks an option from the list, which closes; tells whether the pick was taken.
    bool Choose(int index);

    // Where the open list shows an option, on screen.
    Rect OptionRect(int index) const;
    // The option whose row covers the screen point, or -1.
    int OptionAt(Vec2 screenPoint) const;

    void OnPointerClick(const PointerEventData& eventData) override;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Dropdown>(*this); }

private:
    int Clamped(int index) const;

    int m_value = 0;
    bool m_expanded = false;
};

}  // namespace engine
