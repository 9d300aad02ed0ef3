// Arbitrary values in the key-value store under the settings' keys, of any stored type, as a
// hand-edited or damaged store may hold them: the settings manager reads them into the round
// handler and the language table, and the settings panel shows them, without failing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "board/puzzle_game_handler.h"
#include "catalogue/localization_manager.h"
#include "catalogue/settings_handler.h"
#include "catalogue/settings_manager.h"
#include "engine/headless_world.h"
#include "engine/kv_store.h"
#include "engine/log.h"
#include "engine/text_file.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"

namespace {

// Set once in LLVMFuzzerInitialize and shared by every input of the process; RemoveFolder deletes
// it at exit.
std::filesystem::path g_folder;

void RemoveFolder() {
    // The error_code overload reports failure without throwing, and an exception leaving an exit
    // handler would terminate the process.
    std::error_code ignored;
    std::filesystem::remove_all(g_folder, ignored);
}

// Reads the input from the front: one byte picks the type, the next bytes give the value.
class Values {
public:
    Values(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    void Store(engine::KeyValueStore& store, std::string_view key) {
        // The type is the byte modulo 4: a 6 gives 2, so a float follows in the next four bytes.
        // Once the input has run out Byte() gives 0, so the keys still to come stay absent.
        switch (Byte() % 4) {
            case 0:
                return;  // absent
            case 1: {
                std::int32_t value = 0;
                Take(&value, sizeof value);
                store.SetInt(key, value);
                return;
            }
            case 2: {
                float value = 0;
                Take(&value, sizeof value);
                // Only NaN differs from itself, so a NaN is dropped and its key stays absent;
                // infinities are still stored.
                if (value == value) store.SetFloat(key, value);
                return;
            }
            default: {
                // The length byte asks for up to 255 bytes, capped at what is left: 200 with 3
                // bytes remaining gives 3. std::min holds m_size by reference, so it compares the
                // size after Byte() has consumed the length.
                const std::size_t length = std::min<std::size_t>(Byte(), m_size);
                store.SetString(key,
                                std::string_view(reinterpret_cast<const char*>(m_data), length));
                m_data += length;
                m_size -= length;
            }
        }
    }

private:
    std::uint8_t Byte() {
        std::uint8_t value = 0;
        Take(&value, 1);
        return value;
    }
    // Short input is not an error: with 2 of 4 bytes left, those 2 are copied and the rest of
    // `out` keeps its content, which is why callers zero their value first.
    void Take(void* out, std::size_t count) {
        const std::size_t taken = std::min(count, m_size);
        std::memcpy(out, m_data, taken);
        m_data += taken;
        m_size -= taken;
    }

    // Points into the fuzzer's buffer without owning it, so a Values must not outlive the call.
    const std::uint8_t* m_data;
    std::size_t m_size;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "fuzz-settings-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so `pattern` must be a writable string and afterwards
    // holds the real folder name.
    if (!mkdtemp(pattern.data())) std::abort();
    g_folder = pattern;
    std::filesystem::create_directories(g_folder / "app");
    // The header row gives the two language codes that the check at the end of each run accepts;
    // change them together.
    engine::WriteText(g_folder / "app" / "localization.csv",
                      "ENG;GER\nEnglish;Deutsch\nGo!;Los!\n");
    setenv("TILEWAYS_APP_DATA", (g_folder / "app").c_str(), 1);
    setenv("TILEWAYS_USER_DATA", (g_folder / "user").c_str(), 1);
    // Registered after g_folder was constructed, so the handler runs before that path is
    // destroyed.
    std::atexit(RemoveFolder);
    engine::Log::SetConsole(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        engine::KeyValueStore store = engine::KeyValueStore::OpenDefault();
        // Values left by the previous input would otherwise fill keys meant to be absent, and a
        // failure would depend on the order of inputs.
        store.DeleteAll();
        Values values(data, size);
        // The order of the keys decides which bytes each one gets, so reordering them changes what
        // a saved input means.
        for (std::string_view key : {SettingsManager::userKey, SettingsManager::timerKey,
                                     SettingsManager::nightKey, SettingsManager::visualsKey,
                                     SettingsManager::shakeKey, SettingsManager::localizationKey})
            values.Store(store, key);
        // Saved, and the store closed with the block, before the scene that reads the settings is
        // built.
        store.Save();
    }
    engine::HeadlessWorld world;
    world.Build([&](engine::Scene& scene) {
        scene.CreateObject("Localization").AddComponent<LocalizationManager>();
        scene.CreateObject("Game").AddComponent<PuzzleGameHandler>();
        SettingsManager* settings = &scene.CreateObject("Settings").AddComponent<SettingsManager>();
        engine::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        SettingsHandler& panel = canvas.CreateChild("Panel").AddComponent<SettingsHandler>();
        engine::GameObject& root = panel.gameObject();
        // The panel's references are wired by hand here, before world.Step runs it.
        panel.setMan = settings;
        panel.userName = &root.CreateChild("Name").AddComponent<engine::InputField>();
        panel.timer = &root.CreateChild("Timer").AddComponent<engine::Toggle>();
        panel.nightMode = &root.CreateChild("Night").AddComponent<engine::Toggle>();
        panel.visuals = &root.CreateChild("Visuals").AddComponent<engine::Toggle>();
        panel.shake = &root.CreateChild("Shake").AddComponent<engine::Toggle>();
        panel.localization = &root.CreateChild("Language").AddComponent<engine::Dropdown>();
    });
    world.Step(2);
    // Flags read as flags whatever was stored; the language table keeps a language it has.
    LocalizationManager* table = LocalizationManager::instance();
    if (table && table->currentLang() != "ENG" && table->currentLang() != "GER") std::abort();
    return 0;
}
