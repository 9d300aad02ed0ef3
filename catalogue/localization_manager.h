#pragma once
// The one table of translations: every player-facing text is written in the source language
// (the first column of localization.csv) and translated when shown. Lives for the whole run.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/events.h"
#include "engine/engine.h"

class LocalizationManager : public engine::Component {
public:
    char delim = ';';
    std::string lineBreak = "<br/>";
    std::map<std::string, std::map<std::string, std::string>> strings;  // key -> code -> text
    std::vector<std::string> languages;                                 // codes, in file order
    std::vector<std::string> languageNames;                             // display names, same order
    std::string language = "ENG";
    // Raised after loading and after every change of language.
    EmptyEvent onLocalizationChanged;

    // The living table, or null before one was created.
    static LocalizationManager* instance() { return s_instance.Get(); }

    // A key without an entry comes back as written; an entry without text in the current
    // language comes back marked with a leading "*".
    std::string Translate(const std::string& orig) const;

    const std::string& currentLang() const { return language; }
    // Ignores codes that are current or not in the table.
    void SetCurrentLang(const std::string& code);
    // Ignores ids outside the table.
    void SetCurrentLangId(int id);
    const std::vector<std::string>& Languages() const { return languageNames; }
    void TriggerLocalizationChanged() { onLocalizationChanged.Raise(); }

protected:
    void Awake() override;

private:
    void Load();
    void LoadText(std::string_view text);
    void AddEntry(const std::vector<std::string>& cells, std::size_t lineNumber);

    static engine::Ref<LocalizationManager> s_instance;
};
