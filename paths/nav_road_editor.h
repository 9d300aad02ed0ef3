#pragma once
// The road layer of the scenes with movable tiles. Every road tile it places becomes a movable
// tile with its drag feedback, unless its template is tagged "Locked" (fixed road). Each tile
// also gets invisible walls along its closed edges for the agents' navigation mesh, an optional
// path overlay and decoration: debris, the level's tile material and night lamps. Grass tiles
// carry no road but move like road tiles; the level keeps their cells in `rn`.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "board/road_editor.h"
#include "board/road_tile.h"
#include "engine/render/material.h"

class LightSource;
class TileNavigator;

class NavRoadEditor : public RoadEditor {
public:
    static constexpr const char* kWallsName = "Walls";
    static constexpr const char* kWallLayerName = "Wall";
    // Side walls, debris offsets and overlays are sized for tiles spanning 2 units in their own
    // space.
    static constexpr float kTileHalfSpan = 1;

    engine::Template tileDragTemplate;
    std::vector<engine::Template> debrisTemplates;
    int bigDebrisMaxId = 0;  // templates up to this index are big debris
    int debrisDiv = 2;
    int debrisCount = 0;
    bool allowDebris = false;
    std::vector<std::shared_ptr<engine::Material>> tileMaterials;
    int materialId = -1;  // drawn once per level
    int altMatId = 2;     // with this material, bridges use altBridgeTemplate
    engine::Template altBridgeTemplate;
    std::vector<engine::Template> nonWalkTemplates;
    std::set<std::int32_t> nonWalkableTiles;
    std::vector<PathTile> pathTileTemplates;
    std::map<RoadType, engine::Template> pathTemplates;
    std::vector<engine::Ref<engine::GameObject>> debrisList;
    std::vector<engine::Ref<engine::GameObject>> pathList;
    std::vector<engine::Ref<LightSource>> lampList;

    bool hasNonWalkables() const { return !nonWalkableTiles.empty(); }
    // While set, placed cells become grass tiles.
    void forceNonWalkableTile(bool value) { forceNonWalkable = value; }

    // The tile becomes movable, with its drag feedback under it.
    TileNavigator& AddNavigationSupport(engine::GameObject& tile);
    // Plain tiles without decoration, with the path overlays shown.
    void ToggleSimplify(bool on);
    void ToggleNight(bool on);
    void SetNightIntensity(float intensity);

    bool SaveLevel(PuzzleLevel& levelData) override;
    bool LoadLevel(const PuzzleLevel& levelData) override;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void OnInit() override;
    // Also forgets the grass cells and the decoration of the level before.
    void Reset() override;
    engine::GameObject* PlaceTile(std::int32_t id) override;
    void ClearTile(std::int32_t id) override;
    void OnTileClicked(std::int32_t id) override;
    void OnPlaceTile(std::int32_t id, engine::GameObject& tile, RoadType type) override;
    void OnChooseTile(std::int32_t id, engine::Template& tileTemplate, RoadType type) override;
    std::vector<std::int32_t> CellsOfOtherTiles(const PuzzleLevel& levelData) const override;

    bool forceNonWalkable = false;

private:
    engine::GameObject& PlaceGrassTile(std::int32_t id);
    void AddDebris(engine::GameObject& tile, RoadType type);
    engine::Vec2 SmallDebrisOffset(RoadType type);
    void AddNavColliders(engine::GameObject& tile, RoadType type);
    void AddPathHelper(engine::GameObject& tile, RoadType type);
    void SwapMaterial(engine::GameObject& tile, int material);
    float QuarterTurn();
};
