#pragma once
// What a round of the game offers besides the board: a pause button in the corner of the top
// bar that stops the clock and opens the pause window (continue, settings, back to the menu),
// Escape back to the menu, and the tutorial overlay of a level that brings in a new rule.

#include "board/puzzle_game_handler.h"
#include "engine/scene.h"

void AddRoundMenu(engine::Scene& scene, PuzzleGameHandler& handler);
