#pragma once
// The loading scene (scene 4): the game scene loads in the background behind the chapter's
// title and picture, the level's name and a tip; once it is ready, Play lets the player in.

#include "engine/scene.h"

inline constexpr int kLoadingSceneIndex = 4;
inline constexpr const char* kLoadingSceneName = "Loading";

void BuildLoadingScene(engine::Scene& scene);
