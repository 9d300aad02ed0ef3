#pragma once
// A push button. Its label, if any, is a Text below it.

#include <memory>

#include "engine/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Text;

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    // The player presses it: raises onClick when the button is interactable; tells whether
    // the press was taken.
    bool Press();
    Text* label() const;

    void OnPointerClick(const PointerEventData& eventData) override;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Button>(*this); }
};

}  // namespace engine
