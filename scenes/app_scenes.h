#pragma once
// The puzzle app's numbered scenes, as the scenes list names them: 0 the menu, 1 the game,
// 3 the random level, 4 the loading screen.

#include "engine/engine.h"

void RegisterAppScenes(engine::Engine& engine);
