/*
 * Sets the game scene up for generated levels, and scrambles a given level by running that same
 * scene headless. ShuffleLevel fixes the random seed, passes the level in as text, steps the world
 * until the round is about to start, and then has the shuffle layer write its state into a copy of
 * the level.
 */
#include "scenes/random_level_scene.h"

#include <stdexcept>
#include <string>

#include "board/level_document.h"
#include "board/puzzle_game_handler.h"
#include "board/save_manager.h"
#include "catalogue/shuffle_manager.h"
#include "engine/headless_world.h"
#include "engine/random.h"
#include "scenes/level_check.h"

namespace {

// Seconds of game time: the shuffle ends at its 2 s deadline at the latest.
constexpr float kMaxShuffleSeconds = 30;

}  // namespace

void BuildRandomLevelScene(engine::Scene& scene, PuzzleSceneSettings settings) {
    settings.generateLevel = true;
    // Drops any level text the caller's settings carried, leaving the generator as the source.
    settings.levelText.reset();
    BuildPuzzleGameScene(scene, settings);
}

PuzzleLevel ShuffleLevel(const PuzzleLevel& level, std::uint64_t seed) {
    engine::Random::SetGlobalSeed(seed);
    // Declared before the world, so the seed is cleared after the world is gone, also on a throw.
    struct SeedReset {
        ~SeedReset() { engine::Random::ClearGlobalSeed(); }
    } seedReset;

    PuzzleSceneSettings settings;
    settings.useStoredSettings = false;
    settings.recordProgress = false;
    settings.autoShuffle = true;
    settings.levelText = WriteLevelDocument(level);
    engine::HeadlessWorld world;
    world.Build([&settings](engine::Scene& scene) { BuildPuzzleGameScene(scene, settings); },
                kGameSceneIndex, kGameSceneName);
    if (std::optional<std::string> failure = LoadFailureOf(world.engine))
        throw std::runtime_error(std::string(SaveManager::kLoadFailed) + " " + *failure);

    auto* handler = world.engine.FindObjectOfType<PuzzleGameHandler>();
    auto* shuffle = world.engine.FindObjectOfType<ShuffleManager>();
    if (!handler || !shuffle) throw std::runtime_error("the game scene has no shuffle layer");
    bool shuffled = false;
    // Subscribed before RunUntil steps any frames, so the event cannot be missed there.
    handler->onGameBeforeStart().Add([&shuffled] { shuffled = true; });
    if (!world.RunUntil([&shuffled] { return shuffled; }, kMaxShuffleSeconds))
        throw std::runtime_error("the shuffle did not end");
    PuzzleLevel result = level;
    shuffle->SaveLevel(result);
    return result;
}
