// Arbitrary bytes as the app's localization table, loaded the way the game loads it: from
// "localization.csv" in the app data folder by a fresh table component. Any text is a table, so
// loading must never fail; every entry must have a text (maybe empty) for every language, and
// translating shows that text or the key marked as untranslated.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "catalogue/localization_manager.h"
#include "engine/headless_world.h"
#include "engine/log.h"

namespace {

std::filesystem::path g_appData;

void RemoveAppData() {
    std::error_code ignored;
    std::filesystem::remove_all(g_appData, ignored);
}

// Plain writes: the table is rewritten for every input, and it need not survive a power cut.
void WriteTable(const std::uint8_t* data, std::size_t size) {
    std::ofstream file(g_appData / "localization.csv", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!file.flush()) std::abort();
}

// A row keeps only the cells it has; a missing or empty one translates to the marked key.
void CheckEntries(LocalizationManager& table) {
    for (const auto& [key, texts] : table.strings)
        if (texts.size() > table.languages.size()) std::abort();
    for (const std::string& code : table.languages) {
        table.SetCurrentLang(code);
        for (const auto& [key, texts] : table.strings) {
            auto found = texts.find(code);
            bool untranslated = found == texts.end() || found->second.empty();
            if (table.Translate(key) != (untranslated ? "*" + key : found->second)) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "fuzz-localization-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    g_appData = pattern;
    setenv("TILEWAYS_APP_DATA", g_appData.c_str(), 1);
    std::atexit(RemoveAppData);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WriteTable(data, size);
    engine::LogCapture log;
    engine::HeadlessWorld world;
    LocalizationManager* table = nullptr;
    world.Build([&](engine::Scene& scene) {
        table = &scene.CreateObject("Localization").AddComponent<LocalizationManager>();
    });
    // A failed load is only logged; for a file that is there it means the parser threw. Other
    // lines (a repeated key) may quote the input, so only the failure's own start counts.
    for (const std::string& line : log.Lines())
        if (line.rfind("Localization: cannot read ", 0) == 0) std::abort();
    CheckEntries(*table);
    return 0;
}
