#pragma once
// The HUD of the puzzle game scenes: a canvas over the board with a slim top bar (the level
// name, the rule messages, the restart and rules buttons), small counters of goals, moves,
// points and the countdown, the rule panel, and the phase text over the middle of the board.
// Its frame (HudFrame) keeps them to the edges and folds them on narrow screens. Beside the canvas:
// the path lines, the markers of refused steps, the round's sounds and the translation table (the
// living one, else a new one).

#include "board/puzzle_game_handler.h"
#include "engine/scene.h"

class CameraInitPlace;
class ProgressManager;
class PuzzleUIHandler;
class PuzzleHints;
class TileMoveHistory;

// Add it after the level loader: the HUD reads the level's blocks and goal rule when it wakes.
// A progress store, if the scene has one, tells its "Best score!" on the message line; a camera
// placement, if given, fits the board into what the HUD leaves free; a move history gets its undo
// and redo buttons; hints get the par, the hint button and the hint's marks.
PuzzleUIHandler& AddPuzzleHud(engine::Scene& scene, PuzzleGameHandler& handler,
                              ProgressManager* progress = nullptr,
                              CameraInitPlace* placement = nullptr,
                              TileMoveHistory* history = nullptr, PuzzleHints* hints = nullptr);
