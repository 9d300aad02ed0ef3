#pragma once
// A text input: what the player types, with an optional limit on its length.

#include <memory>
#include <string>
#include <string_view>

#include "engine/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler {
public:
    std::string placeholder;  // shown while the text is empty
    int fontSize = 14;        // canvas units
    int characterLimit = 0;   // characters (not bytes); 0 for none
    // A single-line field keeps no line breaks, tabs or other control characters.
    bool multiLine = false;
    Event<std::string> onValueChanged;  // after every change of the text
    Event<std::string> onEndEdit;       // when the player leaves the field

    const std::string& text() const { return m_text; }
    // Applies the field's rules (limit, line breaks); raises onValueChanged when the text
    // changes.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text) { m_text = Accepted(text); }
    // The text as the field would keep it.
    std::string Accepted(std::string_view text) const;
    // The player leaves the field after editing.
    void EndEdit() { onEndEdit.Raise(m_text); }

    // A click focuses the field for typing.
    void OnPointerClick(const PointerEventData&) override {
        if (IsInteractable()) Select();
    }

    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<InputField>(*this);
    }

private:
    std::string m_text;
};

}  // namespace engine
