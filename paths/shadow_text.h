#pragma once
// A label with an optional second label behind it as its shadow, which always shows the same
// text. Shown and hidden as one: its object is switched on and off.

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/ui/text.h"

class ShadowText : public engine::Component {
public:
    engine::Ref<engine::Text> label;   // the object's own when unset
    engine::Ref<engine::Text> shadow;  // may be absent

    void SetText(const std::string& text);
    std::string text() const;
    void SetVisible(bool visible) { gameObject().SetActive(visible); }
    bool visible() const { return gameObject().activeInHierarchy(); }

    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<ShadowText>(*this);
    }
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Text* Label() const;
};
