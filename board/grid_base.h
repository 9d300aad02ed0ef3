#pragma once
// Base of every component that lives on the board grid: the layers and the occupancy rule. It
// carries the shared geometry (grid_geometry.h) on the grid of this component, which is the
// playable area plus its border ring, 19 x 15 cells.

#include <array>
#include <cstdint>

#include "board/grid_geometry.h"
#include "engine/engine.h"

class GridBase : public engine::Component, public GridGeometry {
public:
    // What the component places (layers) or scans (occupancy rule).
    engine::Ref<engine::GameObject> parent;

    float cellSize() const { return m_cellSize; }
    GridDimensions GridSize() const { return gridSize; }

    using GridGeometry::EdgeDistance;
    using GridGeometry::GetNeighbourIds;
    using GridGeometry::GridToWorldPosition;
    using GridGeometry::WorldToGridPosition;

    bool WorldToGridPosition(engine::Vec3 worldPos, std::int32_t& localId) const {
        return WorldToGridPosition(worldPos, localId, gridSize);
    }
    engine::Vec3 GridToWorldPosition(std::int32_t id) const {
        return GridToWorldPosition(id, gridSize);
    }
    EdgeDistances EdgeDistance(engine::Vec3 worldPos) const {
        return EdgeDistance(worldPos, gridSize);
    }
    std::array<std::int32_t, 4> GetNeighbourIds(std::int32_t id) const {
        return GetNeighbourIds(id, gridSize);
    }

    void RemapReferences(const engine::CloneMap& map) override { map.Remap(parent); }

protected:
    GridBase() = default;
    GridBase(const GridBase&) = default;

    // The creation step; derived classes that override it call it first.
    void Awake() override { gridSize = BorderedGridSize(); }

    // Set already before creation, so a component on an inactive object has a usable grid.
    GridDimensions gridSize = BorderedGridSize();
};
