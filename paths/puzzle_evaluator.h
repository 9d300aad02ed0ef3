#pragma once
// The occupancy rule: which cells a car may stand on (road tiles and walkable props) and which
// path colors lie on each cell. The variants decide how paths of different colors may share a
// cell; what a cell accepts is the puzzle model's rule of the variant's kind. Colors stay with
// their cell id when a tile slides away, so a path keeps its record.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "board/grid_base.h"
#include "board/level_types.h"
#include "board/model/occupancy_rule.h"
#include "engine/engine.h"

class CarNavigator;
class TileNavigator;

class PuzzleEvaluator : public GridBase {
public:
    std::unordered_set<std::int32_t> levelGrid;  // walkable cells
    std::unordered_set<std::int32_t> grassGrid;  // cells of movable tiles that carry no road
    std::unordered_map<std::int32_t, engine::Rgba> pathGrid;  // cell -> recorded path color
    // The container of the props; they may be placed at any time in the editor, so its
    // children are asked each time.
    engine::Ref<engine::GameObject> propParent;
    std::vector<engine::Ref<CarNavigator>> cars;

    virtual std::string description() const { return rule().description(); }
    virtual ColorType type() const = 0;
    // May a path of `color` enter the cell under `worldPos` now.
    virtual bool IsWalkableWithColor(engine::Vec3 worldPos, engine::Rgba color) const;
    virtual bool HasColor(engine::Vec3 worldPos, engine::Rgba color) const;
    // Both change nothing when they refuse.
    virtual bool AddColor(engine::Vec3 worldPos, engine::Rgba color);
    virtual bool RemoveColor(engine::Vec3 worldPos, engine::Rgba color);
    // Rebuilds the walkable and the grass cells from the children of `parent`; recorded colors
    // stay.
    virtual void InitGrid();
    // Follows the tile's moves through OnTileMoved.
    virtual void RegisterTile(TileNavigator* tile);
    // A fixed walkable prop (not a child of `parent`) adds its cell.
    virtual void RegisterStaticTile(const engine::GameObject& tile);

    bool IsWalkable(engine::Vec3 worldPos) const { return WalkableCell(worldPos).has_value(); }
    bool IsWalkable(std::int32_t localId) const { return levelGrid.contains(localId); }
    // A tile stands there, with road or without: no other tile may enter.
    bool IsTaken(std::int32_t localId) const {
        return IsWalkable(localId) || grassGrid.contains(localId);
    }
    // The round's cars, each standing on the head of its path: a car may not drive onto
    // another (unless the round allows it).
    void RegisterCar(CarNavigator& car);
    // The car other than `except` standing on the cell, if any.
    const CarNavigator* CarAt(std::int32_t localId, const CarNavigator* except) const;
    // A prop stands on the cell: no tile may enter it.
    bool IsProp(std::int32_t localId) const;
    bool IsNeighbour(std::int32_t oldId, std::int32_t newId) const;
    // The unit step from oldId to a neighbouring newId.
    engine::Vec3 GetNeighbourDir(std::int32_t oldId, std::int32_t newId) const;
    void OnTileMoved(TileNavigator* tile, engine::Vec3 oldPos, engine::Vec3 newPos);

    void RemapReferences(const engine::CloneMap& map) override;

    std::int32_t cellCount() const { return static_cast<std::int32_t>(levelGrid.size()); }
    float cellSizeSqr() const { return cellSize() * cellSize(); }

protected:
    void Start() override { InitGrid(); }

    // The cell under a position on the playable grid, walkable or not.
    std::optional<std::int32_t> PlayableCell(engine::Vec3 worldPos) const;
    std::optional<std::int32_t> WalkableCell(engine::Vec3 worldPos) const;
    const OccupancyRule& rule() const { return OccupancyRuleFor(type()); }

private:
    // The model's record of a cell, and back: a record without a path is no entry.
    CellRecord RecordOf(std::int32_t id) const;
    void Store(std::int32_t id, const CellRecord& record);
};
