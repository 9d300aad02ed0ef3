/*
 * Loads script texts into a table by category and hands them out at random without repeats within
 * a cycle. ReadScriptFiles must fill the unplayed table first; TakeVariant then moves texts
 * between it and the played table, both owned by the caller. FillPlaceholders and FoldText work on
 * a copy of the text, so the tables keep the raw script and a later cycle can fill in another
 * player and score.
 */
#include "kiosk/presenter_scripts.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/text_file.h"

namespace Orvanta::Ludexa {

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::string_view LanguageSuffix(LocalizationType language) {
    return language == LocalizationType::ENG ? "_en" : "_de";
}

std::optional<std::string> ScriptCategory(std::string_view path, std::string_view suffix) {
    const std::size_t at = path.find(suffix);
    if (suffix.empty() || at == std::string_view::npos) return std::nullopt;
    const std::string_view head = path.substr(0, at);
    // For "/welcome_en_1.xml" and "_en" the head is "/welcome" with its separator at 0, which
    // gives "welcome".
    const std::size_t separator = head.find_last_of("/\\");
    if (separator == std::string_view::npos) return std::nullopt;
    return std::string(head.substr(separator + 1));
}

int ReadScriptFiles(const std::filesystem::path& folder, LocalizationType language,
                    ScriptTable& unplayed) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".xml")
            files.push_back(entry.path());
    std::ranges::sort(files);
    for (const auto& file : files) {
        const std::string below = "/" + file.lexically_relative(folder).generic_string();
        if (auto category = ScriptCategory(below, LanguageSuffix(language)))
            unplayed[*category].push_back(engine::ReadText(file.string()));
    }
    // Skipped files count too, so a positive result does not mean that this language has texts.
    return static_cast<int>(files.size());
}

std::optional<std::string> TakeVariant(ScriptTable& unplayed, ScriptTable& played,
                                       std::string_view category, engine::Random& random) {
    auto open = unplayed.find(category);
    if (open == unplayed.end()) return std::nullopt;
    // Looked up after the check above, so an unknown category adds no entry to the played table.
    std::vector<std::string>& done = played[std::string(category)];
    // With A and B, two calls leave the open list empty and both in done; the third call swaps
    // them back and draws again.
    if (open->second.empty()) std::swap(open->second, done);
    if (open->second.empty()) return std::nullopt;
    std::string text = open->second[random.Next(static_cast<int>(open->second.size()))];
    // Removes a single copy, so a text that is listed twice is also played twice per cycle.
    open->second.erase(std::ranges::find(open->second, text));
    done.push_back(text);
    return text;
}

std::string FillPlaceholders(std::string_view category, std::string text, bool hardcoded,
                             const std::optional<std::string>& name, std::int32_t points) {
    const std::string score = std::to_string(points);
    const std::string player = name.value_or("");
    if (!hardcoded) {
        ReplaceAll(text, "_VAR1_", player);
        ReplaceAll(text, "_VAR2_", score);
        return text;
    }
    static constexpr std::array<std::string_view, 4> kResults = {
        "round_finish_bad_guest", "round_finish_bad_reguser", "round_finish_well_reguser",
        "round_finish_well_guest"};
    if (std::ranges::find(kResults, category) != kResults.end())
        ReplaceAll(text, "_VAR1_", score);
    else if (category == "welcome")
        ReplaceAll(text, "_VAR1_", player);
    return text;
}

std::string FoldText(std::string text) {
    // The letters are matched as UTF-8 byte pairs. Dots go in threes: "...." leaves one dot.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kFolds = {{
        {":", ","},
        {"...", ""},
        {"\xC3\x84", "Ae"},  // Ä
        {"\xC3\xA4", "ae"},  // ä
        {"\xC3\x9C", "Ue"},  // Ü
        {"\xC3\xBC", "ue"},  // ü
        {"\xC3\x96", "Oe"},  // Ö
        {"\xC3\xB6", "oe"},  // ö
        {"\xC3\x9F", "ss"},  // ß
    }};
    for (const auto& [from, to] : kFolds) ReplaceAll(text, from, to);
    return text;
}

}  // namespace Orvanta::Ludexa
