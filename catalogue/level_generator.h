#pragma once
// Random levels: a rectangle of cells in the middle of the board, ringed with props, two colored
// start/finish pairs on opposite edges of the rectangle and a road from each start to its
// finish, optionally with movable grass tiles over half of the free interior. The second road
// runs into the first, so the paths of a generated level may share cells; the board is solved
// by construction, and the shuffle layer scrambles it. When the component is created it generates a
// level and hands it to the level store.

#include <cstdint>
#include <string>
#include <vector>

#include "board/grid_geometry.h"
#include "board/puzzle_level.h"
#include "engine/engine.h"
#include "engine/random.h"

class SaveManager;

class LevelGenerator : public engine::Component {
public:
    static constexpr const char* generatedPrefix = "[Generated]";
    // Whether grass tiles are scattered; kept for the whole run of the app.
    static inline bool addNonWalkable = true;
    // One source per run of the app, seeded when first used and shared by every generation.
    static engine::Random& randomizer();

    engine::Ref<SaveManager> saveMan;
    // The board's columns and rows: at least 13 x 9 (a new document's grid is 13 x 13).
    GridDimensions gridSize = GridGeometry::BorderedGridSize();
    PuzzleLevel levelData;
    std::int32_t minId = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::int32_t> colors;  // path color indices still free for start/finish pairs

    // Draws from the shared source, or from `random` (a seed of the player's or of a test).
    void GenerateLevel();
    void GenerateLevel(engine::Random& random);

    std::vector<std::int32_t> ConnectPathZigZag(std::int32_t startId, std::int32_t finishId);
    void ConnectPathDir(std::int32_t startId, std::int32_t finishId,
                        std::vector<std::int32_t>& roads) const;
    // The spur runs until a cell next to it is a road or its next cell would leave the
    // playable board.
    void ConnectPathOffset(std::int32_t startId, std::int32_t offset,
                           std::vector<std::int32_t>& roads) const;

    void Init();
    void GenerateProps();
    void GenerateStartFinish();
    void GenerateRoads();
    void GenerateNonWalkable();

    std::int32_t GridPosFromOffset(std::int32_t inId, std::int32_t offsetX,
                                   std::int32_t offsetY) const {
        return inId + offsetX + offsetY * levelData.d.x;
    }

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    // Generates and hands the document to the level store, which loads every layer from it.
    void Awake() override;

private:
    struct Steps {
        std::int32_t x;  // one column toward the finish
        std::int32_t z;  // one row toward the finish
    };
    Steps StepsToward(std::int32_t startId, std::int32_t finishId) const;
    bool IsProp(std::int32_t id) const;
    bool IsUsable(std::int32_t id) const;
    std::int32_t Column(std::int32_t id) const { return id % levelData.d.x; }
    std::int32_t Row(std::int32_t id) const { return id / levelData.d.x; }
    std::int32_t DrawColor();

    engine::Random* m_random = &randomizer();  // where the steps draw from
};
