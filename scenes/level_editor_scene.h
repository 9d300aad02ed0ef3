#pragma once
// The level editor (scene 2): the board with its grid seen from straight above, a tool bar for
// the layers on the left, the level's rules on the right, the level's name and author with
// save, load, clear, test and share along the top, the status line at the bottom, and the
// scanner and share screens. Saves go to the player's level folder through the level store.
// It opens what EditorHandOver names and runs headless.

#include "engine/scene.h"

inline constexpr int kEditorSceneIndex = 2;
inline constexpr const char* kEditorSceneName = "Editor";

void BuildLevelEditorScene(engine::Scene& scene);
