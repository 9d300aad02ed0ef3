// Arbitrary level documents (up to 4 KiB, as a QR code holds) applied to the whole puzzle
// scene: every layer loads it, the round runs into its start, and the game either plays it or
// refuses it with "Level load failed!"; nothing may crash, hang or grow without bound.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "board/save_manager.h"
#include "engine/headless_world.h"
#include "engine/log.h"
#include "scenes/puzzle_game_scene.h"

namespace {

constexpr std::size_t kMaxInput = 4096;
// Enough game time for the stored shuffle to play and the round to start.
constexpr int kFrames = 60;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsole(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput) return 0;
    PuzzleSceneSettings settings;
    settings.useStoredSettings = false;
    settings.recordProgress = false;
    settings.levelText = std::string(reinterpret_cast<const char*>(data), size);
    engine::HeadlessWorld world(0.1f);
    world.engine.RegisterScene(kGameSceneIndex, kGameSceneName, [&settings](engine::Scene& scene) {
        BuildPuzzleGameScene(scene, settings);
    });
    world.engine.LoadSceneNow(kGameSceneIndex);
    world.Step(kFrames);
    return 0;
}
