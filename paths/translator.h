#pragma once
// What the HUD needs of the translation table, which lives in the catalogue above this layer:
// a text in the current language, and word when the language changes.

#include <string>

#include "core/events.h"

class ITranslator {
public:
    virtual ~ITranslator() = default;
    virtual std::string Translate(const std::string& orig) const = 0;
    // Raised after the table was loaded and after every change of language.
    virtual EmptyEvent& LocalizationChanged() = 0;

protected:
    ITranslator() = default;
    ITranslator(const ITranslator&) = default;
    ITranslator& operator=(const ITranslator&) = default;
};
