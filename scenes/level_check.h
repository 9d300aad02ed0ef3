#pragma once
// Whether the game takes a level document: the puzzle scene is built headless around it, so
// every layer runs its own load checks exactly as in play (colors in the palette, each cell
// used once, the shapes of rule pairs, ...). For tools that must not pass on a level the game
// would refuse.

#include <optional>
#include <string>

#include "engine/engine.h"

// The game's message when its load of `levelText` failed, else nothing. Nothing is recorded or
// read of the player's data.
std::optional<std::string> LevelLoadProblem(const std::string& levelText);

// Why the level store of the loaded scene failed to load its level, if it did.
std::optional<std::string> LoadFailureOf(const engine::Engine& engine);
