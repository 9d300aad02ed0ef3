/*
 * Builds road objects from two maps: levelGrid says which cells count as road, gameGrid holds the
 * object standing on each cell. PlaceTile reads the neighbours from the first and replaces the
 * entry in the second, so levelGrid has to be right before a tile is built. Tight cells live in
 * gameGrid and tightTiles but are Empty in levelGrid, which is what keeps their neighbours from
 * joining them.
 */
#include "board/road_editor.h"

#include <set>
#include <stdexcept>
#include <string>

#include "board/road_shape.h"
#include "engine/physics/layers.h"

void RoadEditor::OnInit() {
    roadTiles.clear();
    for (const RoadTile& tile : tileTemplates) {
        if (!roadTiles.emplace(tile.type, tile.templates).second)
            throw std::logic_error(std::string("road shape listed twice: ") +
                                   RoadTypeName(tile.type));
    }
}

void RoadEditor::Reset() {
    TileEditor::Reset();
    for (auto& [id, tile] : gameGrid)
        if (tile) engine().Destroy(*tile);
    gameGrid.clear();
    tightTiles.clear();
    forceTight = false;
}

engine::GameObject* RoadEditor::PlaceTile(std::int32_t id) {
    const auto [left, right, top, bottom] = GetNeighbourIds(id);
    auto isRoad = [this](std::int32_t cell) { return GetCellType(cell) == CellType::Road; };
    const RoadShape shape =
        ChooseRoadShape({isRoad(left), isRoad(right), isRoad(top), isRoad(bottom)});

    // Clearing comes before the tight mark is set below, because ClearTile also erases the mark. A
    // tight cell rebuilt with forceTight off therefore becomes an ordinary one.
    ClearTile(id);
    // This is a local copy, so OnChooseTile can replace it without altering the variants kept in
    // roadTiles.
    engine::Template tileTemplate = ChooseTemplate(shape.type);
    OnChooseTile(id, tileTemplate, shape.type);

    const engine::Vec3 centre = GridToWorldPosition(id);
    engine::GameObject& tile = tileTemplate.Instantiate(scene(), parent.Get(), centre,
                                                        engine::Quat::Euler(0, shape.rotation, 0));
    tile.layer = engine::Layers::NameToLayer("Road");
    // The template decides its own height.
    tile.transform().SetPosition({centre.x, tile.transform().position().y, centre.z});
    gameGrid[id] = &tile;

    if (forceTight) {
        tightTiles.insert(id);
        levelGrid[id] = CellType::Empty;
    }
    OnPlaceTile(id, tile, shape.type);
    return &tile;
}

const engine::Template& RoadEditor::ChooseTemplate(RoadType type) {
    auto it = roadTiles.find(type);
    // An empty variant list is refused here because the random pick needs at least one entry.
    if (it == roadTiles.end() || it->second.empty())
        throw std::logic_error(std::string("no road template for shape ") + RoadTypeName(type));
    return it->second[randomizer.Next(static_cast<int>(it->second.size()))];
}

// Removes the object and the tight mark but leaves levelGrid alone; a cell without a tile is
// ignored.
void RoadEditor::ClearTile(std::int32_t id) {
    auto it = gameGrid.find(id);
    if (it == gameGrid.end()) return;
    if (it->second) engine().Destroy(*it->second);
    gameGrid.erase(it);
    tightTiles.erase(id);
}

void RoadEditor::OnTileClicked(std::int32_t id) {
    // A tight tile does not count as road for its neighbours, so their shapes stay as they are.
    if (forceTight) return;
    for (std::int32_t neighbour : GetNeighbourIds(id)) UpdateTile(neighbour);
}

void RoadEditor::UpdateTile(std::int32_t id) {
    if (GetCellType(id) == CellType::Road) PlaceTile(id);
}

bool RoadEditor::SaveLevel(PuzzleLevel& levelData) {
    levelData.d = gridSize;
    levelData.r = usedTiles();
    levelData.rt.assign(tightTiles.begin(), tightTiles.end());
    return true;
}

bool RoadEditor::LoadLevel(const PuzzleLevel& levelData) {
    Reset();
    // The whole layout is known before the first tile is built, so each tile is built once,
    // shaped by its final neighbours. Tight cells and the cells other tiles take (grass) are
    // saved as the layer's cells but count as no road beside them.
    auto converted = [&](const std::vector<std::int32_t>& ids) {
        std::set<std::int32_t> cells;
        // Ids that have no counterpart on the current grid are dropped, and the set removes
        // duplicates.
        for (std::int32_t id : ids)
            if (auto cell = ConvertedId(id, levelData.d)) cells.insert(*cell);
        return cells;
    };
    const std::set<std::int32_t> tight = converted(levelData.rt);
    const std::set<std::int32_t> taken = converted(CellsOfOtherTiles(levelData));
    for (std::int32_t cell : converted(levelData.r)) levelGrid[cell] = CellType::Road;
    // This runs after the road cells are entered, so a cell listed both as road and as tight or
    // taken ends up Empty.
    for (const std::set<std::int32_t>* notRoad : {&tight, &taken})
        for (std::int32_t cell : *notRoad) levelGrid[cell] = CellType::Empty;
    // Reset has left forceTight off, so PlaceTile does not itself write to levelGrid while this
    // loop walks it.
    for (const auto& [cell, type] : levelGrid)
        if (type == CellType::Road) PlaceTile(cell);
    // Tight tiles are shaped by the ordinary roads beside them, but not by each other, since all
    // of them are already Empty in levelGrid.
    forceTight = true;
    for (std::int32_t cell : tight)
        if (!taken.count(cell)) PlaceTile(cell);
    forceTight = false;
    return true;
}
