#pragma once
// The shuffle layer of the game scene. It replays the level's stored start (deleted tiles, start
// cells, locks, radius, axes) or, with `autoShuffle`, scrambles the solved board itself with
// random legal tile moves, one per frame, until its step count or its real-time deadline runs
// out. Either way it then fixes the tiles' starting cells as their origins and starts the round.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue/shuffle_editor.h"
#include "engine/engine.h"

class PropEditor;
class PuzzleGameHandler;
class SaveManager;

class ShuffleManager : public ShuffleEditor {
public:
    // Whether the automatic shuffle draws a radius and axes; shared by every scene.
    static inline bool shuffleMaxMove = true;
    static inline bool shuffleMoveType = true;

    float shuffleStepsMult = 0.2f;  // successful random moves per tile
    bool autoShuffle = false;
    float maxShuffleTime = 2;  // real seconds, per attempt
    // Judges a finished automatic shuffle: the level with the start it drew. A refused shuffle
    // is drawn again from the solved board, up to `maxShuffleAttempts` in all; when every one
    // is refused the tiles stay on their solution cells, so the round can still be won.
    std::function<bool(const PuzzleLevel&)> acceptShuffle;
    int maxShuffleAttempts = 8;
    engine::Ref<SaveManager> saveMan;
    engine::Ref<PuzzleGameHandler> handler;  // the scene's single one when empty
    engine::Ref<PropEditor> propEditor;      // its cells are never holes
    std::vector<engine::Ref<TileNavigator>> tiles;
    std::map<std::int32_t, engine::Ref<TileNavigator>> tileGrid;  // original cell -> tile
    std::string level;
    std::map<std::int32_t, std::vector<engine::Ref<TileNavigator>>> holeDict;
    std::set<std::int32_t> propTiles;

    bool DeleteTile(std::int32_t id) override;
    // Every tile's current cell becomes its origin; then the round starts anew.
    void UpdateOrigPositions();

    // Designer operations bound to controls of the game scene.
    void SaveCurrentShuffleState();
    void ResetShuffleState();
    void DeleteHoveredTile();

    // The editor's save, with the starting cells taken from the tiles themselves.
    bool SaveLevel(PuzzleLevel& levelData) override;
    bool LoadLevel(const PuzzleLevel& levelData) override;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    PuzzleGameHandler* Round() const { return handler.Get(); }
    bool VisualsOn() const;
    engine::Routine Replay(PuzzleLevel levelData);
    engine::Routine AutoShuffle(std::int32_t radius);
    // One attempt's random steps, one per frame, until its steps or its time run out.
    engine::Routine ShuffleSteps(std::int32_t radius);
    void PutTilesHome();
    // A step of the automatic shuffle; true when a tile moved.
    bool ShuffleStep();
    void DrawSettings(std::int32_t radius);
    void SearchHoles(TileNavigator& tile);
    void CheckVacated(std::int32_t vacated, TileNavigator& moved);
    std::optional<std::int32_t> CellOf(const TileNavigator& tile) const;
    std::optional<std::int32_t> OriginalIdOf(const TileNavigator& tile) const;
    void FollowMovedTile(const TileNavigator& tile);

    PuzzleLevel m_level;  // as loaded
};

// The radius the automatic shuffle uses for a level's `mm`: uniform from mm to 3, mm itself
// from 3 up (no larger draw exists), never below 0.
std::int32_t DrawShuffleRadius(std::int32_t mm, engine::Random& random);
