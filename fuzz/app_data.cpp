// Arbitrary bytes as the shipped data files, read the way the game reads them: through the
// bounded reader of the app data folder into the scenes list and the localization table. Any
// content must give a list and a table (maybe empty) and at most a log line, never a failure.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "catalogue/localization_manager.h"
#include "catalogue/scenes_list.h"
#include "engine/headless_world.h"
#include "engine/log.h"

namespace {

std::filesystem::path g_appData;

void RemoveAppData() {
    std::error_code ignored;
    std::filesystem::remove_all(g_appData, ignored);
}

void Write(const std::string& name, const std::uint8_t* data, std::size_t size) {
    std::ofstream file(g_appData / name, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!file.flush()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-appdata-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    g_appData = pattern;
    setenv("TILEWAYS_APP_DATA", g_appData.c_str(), 1);
    std::atexit(RemoveAppData);
    engine::Log::SetConsole(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Write("ScenesList", data, size);
    Write("localization.csv", data, size);
    const ScenesList list = ScenesList::Load();
    for (const std::string& name : list.campaignNames)
        if (list.PlatformPath(name).size() != name.size()) std::abort();
    engine::HeadlessWorld world;
    LocalizationManager* table = nullptr;
    world.Build([&](engine::Scene& scene) {
        table = &scene.CreateObject("Localization").AddComponent<LocalizationManager>();
    });
    for (const auto& [key, texts] : table->strings)
        if (texts.size() > table->languages.size()) std::abort();
    return 0;
}
