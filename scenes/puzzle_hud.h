#pragma once
// The HUD of the puzzle game scenes: a canvas over the board with the level name across the
// top, the goals, moves and points on the left with the countdown below them, the rule panel on
// the right, the phase text over the middle of the board and the rule messages beneath it; the
// restart and rules buttons in the top bar. Beside the canvas: the path lines, the markers of
// refused steps, the round's sounds and the translation table (the living one, else a new one).

#include "board/puzzle_game_handler.h"
#include "engine/scene.h"

class ProgressManager;
class PuzzleUIHandler;

// Add it after the level loader: the HUD reads the level's blocks and goal rule when it wakes.
// A progress store, if the scene has one, tells its "Best score!" on the message line.
PuzzleUIHandler& AddPuzzleHud(engine::Scene& scene, PuzzleGameHandler& handler,
                              ProgressManager* progress = nullptr);
