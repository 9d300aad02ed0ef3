/*
 * Keeps a layer's cell map and its scene objects in step. Pointer input is turned into a cell id
 * and goes through HandleTileInput, while cells of a stored level are first converted to this
 * grid; both end in AddTile, or in RemoveTile for clearing. These change levelGrid first and then
 * call the concrete layer to place or clear the object.
 */
#include "board/tile_editor.h"

#include "engine/render/mesh_renderer.h"

namespace {

// The planes' meshes are 10 x 10 units.
constexpr float kPlaneMeshSize = 10.0f;

}  // namespace

void TileEditor::Awake() {
    GridBase::Awake();
    if (editMode) SizeGridVisuals();
    // Reset comes after OnInit and empties levelGrid, so cells that an OnInit override adds do not
    // survive the base Reset.
    OnInit();
    Reset();
}

void TileEditor::SizeGridVisuals() {
    const float s = cellSize();
    // The mesh is already 10 units wide, so 20 cells of size 1 need a scale of 2.
    const engine::Vec3 scale{m_gridSize.x * s / kPlaneMeshSize, s / kPlaneMeshSize,
                             m_gridSize.y * s / kPlaneMeshSize};
    const float midX = gridSize.x * s / 2, midZ = gridSize.y * s / 2;
    if (colliderPlane) {
        // Slightly above the drawn grid, which lies at height 0.
        colliderPlane->transform().SetPosition({midX, 0.01f * s / 2, midZ});
        colliderPlane->transform().localScale = scale;
    }
    if (gridPlane) {
        gridPlane->transform().SetPosition({midX, 0, midZ});
        gridPlane->transform().localScale = scale;
        // One texture repeat per playable cell.
        if (auto* renderer = gridPlane->GetComponent<engine::MeshRenderer>())
            renderer->material().textureScale = {float(m_gridSize.x), float(m_gridSize.y)};
        gridPlane->SetActive(true);
    }
}

void TileEditor::Reset() {
    levelGrid.clear();
    lastDragId = -1;
}

std::vector<std::int32_t> TileEditor::usedTiles() const {
    std::vector<std::int32_t> ids;
    ids.reserve(levelGrid.size());
    for (const auto& [id, type] : levelGrid) ids.push_back(id);
    return ids;
}

// Adding to a used cell overwrites its entry and calls PlaceTile again, so a layer must cope with
// a cell that already has an object.
engine::GameObject* TileEditor::AddTile(std::int32_t localId) {
    levelGrid[localId] = cellType();
    return PlaceTile(localId);
}

// A null result can mean a cell outside this grid or a layer that places no object.
engine::GameObject* TileEditor::AddTileConvert(std::int32_t localId, GridDimensions oldDim) {
    auto id = ConvertedId(localId, oldDim);
    return id ? AddTile(*id) : nullptr;
}

std::optional<std::int32_t> TileEditor::ConvertedId(std::int32_t localId,
                                                    GridDimensions oldDim) const {
    std::int32_t id = 0;
    if (!ConvertId(localId, id, oldDim, gridSize)) return std::nullopt;
    return id;
}

// ClearTile is called even when the cell was not in the map.
void TileEditor::RemoveTile(std::int32_t localId) {
    levelGrid.erase(localId);
    ClearTile(localId);
}

CellType TileEditor::GetCellType(std::int32_t id) const {
    auto it = levelGrid.find(id);
    return it == levelGrid.end() ? CellType::Empty : it->second;
}

void TileEditor::OnPointerDown(const engine::PointerEventData& eventData) {
    if (!editMode || editType() == EditType::Drag) return;
    std::int32_t cell = 0;
    if (WorldToGridPosition(eventData.pointerPressRaycast.worldPosition, cell))
        HandleTileInput(cell, eventData);
}

void TileEditor::OnDrag(const engine::PointerEventData& eventData) {
    if (!editMode || editType() == EditType::Click) return;
    std::int32_t cell = 0;
    if (!WorldToGridPosition(eventData.pointerCurrentRaycast.worldPosition, cell)) return;
    // A drag reports many positions within one cell; the cell is handled once, until the pointer
    // reaches another.
    if (cell == lastDragId) return;
    HandleTileInput(cell, eventData);
    lastDragId = cell;
}

void TileEditor::HandleTileInput(std::int32_t localId, const engine::PointerEventData& pointer) {
    if (forceClear || pointer.button == engine::PointerButton::Secondary)
        RemoveTile(localId);
    else
        AddTile(localId);
    // Called after adding and removing alike, when levelGrid already holds the result.
    OnTileClicked(localId);
}

void TileEditor::RemapReferences(const engine::CloneMap& map) {
    GridBase::RemapReferences(map);
    map.Remap(colliderPlane);
    map.Remap(gridPlane);
}
