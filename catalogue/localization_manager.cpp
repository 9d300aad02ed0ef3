/*
 * Fills a translation table from a delimited text when the component awakes, and answers lookups
 * from it afterwards. The first line holds the language codes, the second their display names, and
 * each later non-empty line one text in all its languages. Load goes through LoadText and
 * AddEntry, then raises onLocalizationChanged so that listeners fetch their texts again.
 * SetCurrentLang raises the same event, so a listener needs only one handler for both cases.
 */
#include "catalogue/localization_manager.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "engine/data_folders.h"
#include "engine/log.h"
#include "engine/text_file.h"

engine::Ref<LocalizationManager> LocalizationManager::s_instance;

namespace {

constexpr std::string_view kFileName = "localization.csv";

void LogUnreadable(const std::exception& error) {
    engine::Log::Error("Localization: cannot read " +
                       (engine::AppDataFolder() / kFileName).string() + ": " + error.what());
}

// A final line break adds no empty line, so "a\nb\n" gives two lines. Empty lines in between are
// kept, which keeps the index in step with the line number in the file.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Files saved on Windows keep their carriage returns; they belong to no text.
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The result has at least one cell, even for an empty line, so cells[0] can be read without a
// check. "a;;b" gives "a", "" and "b".
std::vector<std::string> SplitCells(std::string_view line, char delim) {
    std::vector<std::string> cells;
    for (;;) {
        std::size_t end = line.find(delim);
        cells.emplace_back(line.substr(0, end));
        if (end == std::string_view::npos) return cells;
        line.remove_prefix(end + 1);
    }
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty pattern would be found at each position, and the loop would not end.
    if (from.empty()) return text;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        // The search goes on behind the inserted text, so a replacement that contains the pattern
        // is not replaced again.
        at += to.size();
    }
    return text;
}

}  // namespace

void LocalizationManager::Awake() {
    // The first living table stays. A later one destroys its own object before it loads anything
    // or takes over the instance.
    if (s_instance && s_instance.Get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    // Set before Load, because Load raises the event and LocalizedString::Localize then looks the
    // table up through instance().
    s_instance.Reset(this);
    Load();
    engine().DontDestroyOnLoad(gameObject());
}

void LocalizationManager::Load() {
    try {
        LoadText(engine::ReadAppDataText(kFileName));
    } catch (const engine::ReadError& error) {
        // Without the table every text is shown as written.
        if (!error.missing()) LogUnreadable(error);
    } catch (const std::exception& error) {
        LogUnreadable(error);
    }
    // Raised after a failed read too; listeners then show whatever entries are there.
    onLocalizationChanged.Raise();
}

void LocalizationManager::LoadText(std::string_view text) {
    std::vector<std::string> lines = SplitLines(text);
    if (lines.size() > 0) languages = SplitCells(lines[0], delim);
    if (lines.size() > 1) languageNames = SplitCells(lines[1], delim);
    // Rows start at the third line, and i + 1 is the line number counted from one. The line break
    // marks are replaced only after the text was split into lines, so a break inside a text cannot
    // cut its row.
    for (std::size_t i = 2; i < lines.size(); ++i)
        if (!lines[i].empty())
            AddEntry(SplitCells(ReplaceAll(lines[i], lineBreak, "\n"), delim), i + 1);
}

// The first cell is both the key and the text of the first language. With the codes "ENG;GER" the
// row "Go;Los" stores "Go" for ENG and "Los" for GER, both under the key "Go".
void LocalizationManager::AddEntry(const std::vector<std::string>& cells, std::size_t lineNumber) {
    auto [entry, added] = strings.try_emplace(cells[0]);
    if (!added) {
        engine::Log::Warn("Localization: line " + std::to_string(lineNumber) +
                          " repeats the key \"" + cells[0] + "\"; the first one is kept");
        return;
    }
    // Only the cells the row has: a row shorter than the header leaves its last languages
    // untranslated, and a wide header costs nothing per row.
    for (std::size_t j = 0; j < languages.size() && j < cells.size(); ++j)
        entry->second[languages[j]] = cells[j];
}

std::string LocalizationManager::Translate(const std::string& orig) const {
    auto entry = strings.find(orig);
    if (entry == strings.end()) return orig;
    auto text = entry->second.find(language);
    if (text == entry->second.end() || text->second.empty()) return "*" + orig;
    return text->second;
}

void LocalizationManager::SetCurrentLang(const std::string& code) {
    if (code == language) return;
    if (std::find(languages.begin(), languages.end(), code) == languages.end()) return;
    language = code;
    onLocalizationChanged.Raise();
}

void LocalizationManager::SetCurrentLangId(int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= languages.size()) return;
    // Goes through SetCurrentLang, so choosing the current language again raises no event.
    SetCurrentLang(languages[static_cast<std::size_t>(id)]);
}
