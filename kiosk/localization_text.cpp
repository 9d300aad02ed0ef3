/*
 * Chooses a text by the language of the scene's handler, on request or, with autoSet, once at
 * Awake.
 */
#include "kiosk/localization_text.h"

#include "engine/ui/text.h"

namespace Orvanta::Ludexa {

std::string LocalizationText::localizedText() {
    if (!m_handler) m_handler = FindObjectOfType<GameHandlerBase>();
    if (m_handler)
        for (const Entry& entry : localizations)
            if (entry.type == m_handler->localization) return entry.text;
    // Reached without a handler or a matching entry; a missing handler is searched for again on
    // the next call.
    return defaultText;
}

void LocalizationText::Awake() {
    if (!autoSet) return;
    if (auto* label = GetComponent<engine::Text>()) label->text = localizedText();
}

}  // namespace Orvanta::Ludexa
