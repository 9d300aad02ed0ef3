/*
 * Takes the label's text as a key on Awake and writes the translation back, again after each
 * onLocalizationChanged.
 */
#include "catalogue/localized_string.h"

#include "catalogue/localization_manager.h"

LocalizedString& LocalizedString::AddTo(engine::Text& label, std::string_view key) {
    // Must precede AddComponent, since Awake reads the key from the label.
    label.text = key;
    return label.gameObject().AddComponent<LocalizedString>();
}

void LocalizedString::Awake() {
    if (!text) text = GetComponent<engine::Text>();
    if (!text) return;
    // Saved before Localize overwrites the label; later translations start from this key.
    origText = text->text;
    if (LocalizationManager* table = LocalizationManager::instance())
        table->onLocalizationChanged.Add(this, [this] { Localize(); });
    Localize();
}

void LocalizedString::Localize() {
    LocalizationManager* table = LocalizationManager::instance();
    if (text && table) text->text = table->Translate(origText);
}
