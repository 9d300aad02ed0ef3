#pragma once
// The random-level scene: the game scene playing a level made by the generator when the scene
// starts, scrambled by the shuffle layer's automatic shuffle before the round starts. The
// menu's random-level button loads it; every visit makes a new level.

#include <cstdint>

#include "board/puzzle_level.h"
#include "engine/scene.h"
#include "scenes/puzzle_game_scene.h"

inline constexpr int kRandomSceneIndex = 3;
inline constexpr const char* kRandomSceneName = "Random";

void BuildRandomLevelScene(engine::Scene& scene, PuzzleSceneSettings settings);

// The level with the start the game scene's automatic shuffle gives it for the seed: its
// stored start cells, movement radius and axes filled in, everything else as it was. Throws
// std::runtime_error when the level cannot be loaded or its round never starts.
PuzzleLevel ShuffleLevel(const PuzzleLevel& level, std::uint64_t seed);
