#pragma once
// The level editor (scene 2): the board with its grid seen from straight above, a tool bar for
// the layers on the left, the level's rules on the right, the level's name and author with
// save, load, clear, test and share along the top, the status line at the bottom, and the
// scanner and share screens. Saves go to the player's level folder through the level store.
// It opens what EditorHandOver names and runs headless.

#include "engine/scene.h"
#include "scenes/menu_scene.h"  // the scene numbers

void BuildLevelEditorScene(engine::Scene& scene);
