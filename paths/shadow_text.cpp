/*
 * Writes go to the label and its shadow, while reads come from the label alone and give an empty
 * string without one.
 */
#include "paths/shadow_text.h"

void ShadowText::SetText(const std::string& text) {
    if (engine::Text* own = Label()) own->text = text;
    if (shadow) shadow->text = text;
}

std::string ShadowText::text() const {
    const engine::Text* own = Label();
    return own ? own->text : std::string();
}

void ShadowText::RemapReferences(const engine::CloneMap& map) {
    map.Remap(label);
    map.Remap(shadow);
}

engine::Text* ShadowText::Label() const {
    return label ? label.Get() : GetComponent<engine::Text>();
}
