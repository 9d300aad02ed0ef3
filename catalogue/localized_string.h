#pragma once
// Keeps one on-screen text in the current language. The text it was created with is the key.

#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/ui/text.h"

class LocalizedString : public engine::Component {
public:
    engine::Ref<engine::Text> text;  // the object's own when unset
    std::string origText;

    // Sets the label to the key and keeps it translated: the way code shows a fixed text.
    static LocalizedString& AddTo(engine::Text& label, std::string_view key);

    void Localize();

protected:
    void Awake() override;
};
