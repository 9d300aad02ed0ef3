#pragma once
// The menu (scene 0): the campaign, the extra levels and the player's own levels on three tabs
// of level cards, the shuffle mode with its options, the random level, the level editor, the
// settings and the way out. A level card hands its level over and opens the loading scene.

#include "engine/scene.h"

inline constexpr int kMenuSceneIndex = 0;
inline constexpr const char* kMenuSceneName = "Menu";
inline constexpr int kEditorSceneIndex = 2;
inline constexpr const char* kEditorSceneName = "Editor";

void BuildMenuScene(engine::Scene& scene);
