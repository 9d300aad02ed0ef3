#pragma once
// The puzzle game scene: the round handler with the level's rules, the level root with its road
// container, every layer in its movable variant, the level store and its loader, the shuffle
// layer, the lights, the main camera above the board, the progress store and the HUD. It plays
// the level the level store's hand-over fields name, or a level text given here, and runs
// headless.

#include <optional>
#include <string>

#include "engine/math.h"
#include "engine/scene.h"
#include "scenes/path_templates.h"

inline constexpr int kGameSceneIndex = 1;
inline constexpr const char* kGameSceneName = "Game";

struct PuzzleSceneSettings {
    // The player's stored settings reach the round handler; without them the values below do.
    bool useStoredSettings = true;
    bool enableTimer = false;
    bool enableNightMode = false;
    bool enableVisuals = true;
    float solveTime = 30;
    // Scramble the solved board instead of replaying its stored start; random levels always are.
    bool autoShuffle = false;
    // A level document to play instead of the one the level store hands over.
    std::optional<std::string> levelText;
    // A new random level instead of either; it is scrambled before the round starts.
    bool generateLevel = false;
    // A won round is recorded in the player's progress file, under the hand-over's level path.
    bool recordProgress = true;
    PathTheme theme = PathTheme::Cars;
    // The pause button and window, Escape to the menu and the level's tutorial overlay: the
    // game's own rounds have them, tools and tests need not.
    bool roundMenu = false;
};

// While the editor tests a level (EditorHandOver::testing) the scene plays that level instead,
// records nothing and goes back to the editor when won.
void BuildPuzzleGameScene(engine::Scene& scene, const PuzzleSceneSettings& settings);

// The middle of the bordered board, on the ground.
engine::Vec3 BoardCentre();
