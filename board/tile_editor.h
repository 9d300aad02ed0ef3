#pragma once
// Base of the layers of a level. A layer keeps its cells in `levelGrid`, turns pointer presses
// and drags over the board into add and remove requests for a cell, and leaves placing and
// clearing its scene objects to the concrete layer. In the level editor (edit mode) the player
// paints cells; the play scenes switch edit mode off and only build the board from the level.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "board/grid_base.h"
#include "board/layer_types.h"
#include "engine/input/pointer_handlers.h"
#include "engine/random.h"

// Pointer input reaches the layer through its collider plane, a child of the layer's object,
// and only while the layer is enabled.
class TileEditor : public GridBase,
                   public engine::IPointerDownHandler,
                   public engine::IDragHandler {
public:
    // Takes pointer input and shows the grid; play scenes switch it off.
    bool editMode = true;
    // Children of the layer: the plane pointer input hits and the plane that draws the grid.
    engine::Ref<engine::GameObject> colliderPlane;
    engine::Ref<engine::GameObject> gridPlane;

    virtual CellType cellType() const = 0;
    virtual EditType editType() const = 0;

    std::vector<std::int32_t> usedTiles() const;
    // Editor toggle: every input removes instead of adding.
    void forceClearTile(bool value) { forceClear = value; }

    void OnPointerDown(const engine::PointerEventData& eventData) final;
    void OnDrag(const engine::PointerEventData& eventData) final;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    TileEditor() = default;

    void Awake() override;

    virtual void OnInit() {}
    virtual void Reset();
    // The placed scene object, or nullptr for layers that place none.
    virtual engine::GameObject* PlaceTile(std::int32_t id) = 0;
    virtual void ClearTile(std::int32_t id) = 0;
    virtual void OnTileClicked(std::int32_t /*id*/) {}

    engine::GameObject* AddTile(std::int32_t localId);
    // A cell of a document saved on another grid; nothing when it falls outside this one.
    engine::GameObject* AddTileConvert(std::int32_t localId, GridDimensions oldDim);
    void RemoveTile(std::int32_t localId);
    CellType GetCellType(std::int32_t id) const;
    std::optional<std::int32_t> ConvertedId(std::int32_t localId, GridDimensions oldDim) const;

    void HandleTileInput(std::int32_t localId, const engine::PointerEventData& pointer);

    std::map<std::int32_t, CellType> levelGrid;
    engine::Random randomizer;
    std::int32_t lastDragId = -1;
    bool forceClear = false;

private:
    void SizeGridVisuals();
};
