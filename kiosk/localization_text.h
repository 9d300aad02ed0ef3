#pragma once
// A kiosk label in the round's language, with a default for languages it has no text for.

#include <string>
#include <vector>

#include "core/game_handler_base.h"
#include "core/localization_type.h"
#include "engine/engine.h"

namespace Orvanta::Ludexa {

class LocalizationText : public engine::Component {
public:
    struct Entry {
        LocalizationType type = LocalizationType::ENG;
        std::string text;
    };

    std::string defaultText;
    bool autoSet = false;  // write the text into the object's text widget once, when made
    std::vector<Entry> localizations;

    // The text of the handler's language; the handler is the scene's, found on first use.
    std::string localizedText();

protected:
    void Awake() override;

private:
    engine::Ref<GameHandlerBase> m_handler;
};

}  // namespace Orvanta::Ludexa
