// Arbitrary bytes as the prop set shipped for a level, placed by the whole puzzle scene: the
// set is parsed, every template it names is looked up among the scene's props and each prop is
// placed on the board, or the set is refused as a whole with a log line and nothing placed.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "board/prop_set.h"
#include "board/save_manager.h"
#include "engine/headless_world.h"
#include "engine/log.h"
#include "scenes/puzzle_game_scene.h"

namespace {

const std::string kLevel =
    R"({"d":{"x":19,"y":15},"r":[40,41,42],"s":[{"s":[40],"f":[42],"c":0}],"n":"fuzz"})";

std::filesystem::path g_appData;

void RemoveAppData() {
    std::error_code ignored;
    std::filesystem::remove_all(g_appData, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-props-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    g_appData = pattern;
    std::filesystem::create_directories(g_appData / "props");
    setenv("TILEWAYS_APP_DATA", g_appData.c_str(), 1);
    std::atexit(RemoveAppData);
    engine::Log::SetConsole(false);
    SaveManager::asyncLoadPath = "fuzz";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream file(g_appData / "props" / "fuzz.json", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!file.flush()) std::abort();
    }
    PuzzleSceneSettings settings;
    settings.useStoredSettings = false;
    settings.recordProgress = false;
    settings.levelText = kLevel;
    engine::HeadlessWorld world(0.1f);
    world.engine.RegisterScene(kGameSceneIndex, kGameSceneName, [&settings](engine::Scene& scene) {
        BuildPuzzleGameScene(scene, settings);
    });
    world.engine.LoadSceneNow(kGameSceneIndex);
    world.Step(2);
    return 0;
}
