/*
 * Tracks the board by cell id in three tables: cells with road, cells of movable tiles without
 * road, and recorded path colors. InitGrid fills the first two and OnTileMoved keeps them current.
 * A color query or change turns a world position into a cell id, reads that cell's record from
 * pathGrid and leaves the verdict to the occupancy rule; AddColor and RemoveColor then store the
 * edited record.
 */
#include "paths/puzzle_evaluator.h"

#include "board/tile_navigator.h"
#include "paths/car_navigator.h"

void PuzzleEvaluator::InitGrid() {
    levelGrid.clear();
    grassGrid.clear();
    if (!parent) return;
    for (const engine::GameObject* tile : parent->children()) {
        // A child without a TileNavigator counts as road.
        const TileNavigator* movable = tile->GetComponent<TileNavigator>();
        // Grass has no road to drive on, yet it takes its cell.
        auto& cells = movable && !movable->walkable ? grassGrid : levelGrid;
        if (auto id = PlayableCell(tile->transform().position())) cells.insert(*id);
    }
}

void PuzzleEvaluator::RegisterTile(TileNavigator* tile) {
    // This covers later moves only; the tile's present cell has to come from InitGrid.
    tile->onTileMoved().Add(this, [this](TileNavigator* t, engine::Vec3 from, engine::Vec3 to) {
        OnTileMoved(t, from, to);
    });
}

void PuzzleEvaluator::RegisterStaticTile(const engine::GameObject& tile) {
    // InitGrid clears levelGrid and reads only the children of parent, so a cell added here lasts
    // until the next InitGrid and must then be registered again.
    if (auto id = PlayableCell(tile.transform().position())) levelGrid.insert(*id);
}

void PuzzleEvaluator::RemapReferences(const engine::CloneMap& map) {
    GridBase::RemapReferences(map);
    map.Remap(propParent);
    for (auto& car : cars) map.Remap(car);
}

void PuzzleEvaluator::RegisterCar(CarNavigator& car) {
    cars.emplace_back(&car);
}

const CarNavigator* PuzzleEvaluator::CarAt(std::int32_t localId, const CarNavigator* except) const {
    for (const auto& ref : cars) {
        const CarNavigator* car = ref.Get();
        if (!car || car == except) continue;
        // A car whose start was refused stands where it was made.
        const std::optional<std::int32_t> cell =
            car->positions.empty() ? PlayableCell(car->transform().position()) : car->lastDragId;
        // An empty optional never equals an id, so a car off the playable grid matches no cell.
        if (cell == localId) return car;
    }
    return nullptr;
}

bool PuzzleEvaluator::IsProp(std::int32_t localId) const {
    if (!propParent) return false;
    for (const engine::GameObject* prop : propParent->children())
        if (PlayableCell(prop->transform().position()) == localId) return true;
    return false;
}

bool PuzzleEvaluator::IsNeighbour(std::int32_t oldId, std::int32_t newId) const {
    const std::int32_t w = gridSize.x;
    // With a grid width of 5, cell 7 has the neighbours 6, 8, 2 and 12.
    return newId == oldId + 1 || newId == oldId - 1 || newId == oldId + w || newId == oldId - w;
}

engine::Vec3 PuzzleEvaluator::GetNeighbourDir(std::int32_t oldId, std::int32_t newId) const {
    const std::int32_t w = gridSize.x;
    if (oldId == newId + 1) return engine::Vec3::Left();
    if (newId == oldId + 1) return engine::Vec3::Right();
    if (oldId == newId + w) return engine::Vec3::Back();
    // Forward is also the answer for ids that are not neighbours, so the pair has to be checked
    // beforehand. With width 5, going from 7 to 12 ends here, while 7 to 2 is Back.
    return engine::Vec3::Forward();
}

void PuzzleEvaluator::OnTileMoved(TileNavigator* tile, engine::Vec3 oldPos, engine::Vec3 newPos) {
    auto& cells = tile && !tile->walkable ? grassGrid : levelGrid;
    // Erasing comes before inserting, so a move that starts and ends in the same cell leaves it
    // occupied. An end off the playable grid is skipped on its own.
    if (auto id = PlayableCell(oldPos)) cells.erase(*id);
    if (auto id = PlayableCell(newPos)) cells.insert(*id);
}

std::optional<std::int32_t> PuzzleEvaluator::PlayableCell(engine::Vec3 worldPos) const {
    std::int32_t id = 0;
    if (!WorldToGridPosition(worldPos, id)) return std::nullopt;
    return id;
}

std::optional<std::int32_t> PuzzleEvaluator::WalkableCell(engine::Vec3 worldPos) const {
    auto id = PlayableCell(worldPos);
    return id && IsWalkable(*id) ? id : std::nullopt;
}

CellRecord PuzzleEvaluator::RecordOf(std::int32_t id) const {
    auto entry = pathGrid.find(id);
    // The present flag tells a recorded color from the default one of an empty cell.
    return entry == pathGrid.end() ? CellRecord{} : CellRecord{entry->second, true};
}

void PuzzleEvaluator::Store(std::int32_t id, const CellRecord& record) {
    if (record.present)
        pathGrid[id] = record.color;
    else
        pathGrid.erase(id);
}

bool PuzzleEvaluator::IsWalkableWithColor(engine::Vec3 worldPos, engine::Rgba color) const {
    auto id = WalkableCell(worldPos);
    return id && rule().Accepts(RecordOf(*id), color);
}

bool PuzzleEvaluator::HasColor(engine::Vec3 worldPos, engine::Rgba color) const {
    auto id = PlayableCell(worldPos);
    return id && rule().Holds(RecordOf(*id), color);
}

bool PuzzleEvaluator::AddColor(engine::Vec3 worldPos, engine::Rgba color) {
    if (!IsWalkableWithColor(worldPos, color)) return false;
    // The dereference relies on IsWalkableWithColor having refused positions without a cell; an
    // override has to keep that promise.
    const std::int32_t id = *PlayableCell(worldPos);
    CellRecord record = RecordOf(id);
    rule().Add(record, color);
    Store(id, record);
    return true;
}

bool PuzzleEvaluator::RemoveColor(engine::Vec3 worldPos, engine::Rgba color) {
    auto id = PlayableCell(worldPos);
    if (!id) return false;
    CellRecord record = RecordOf(*id);
    // The cell need not be walkable to get this far, since its tile may have moved away from under
    // the path. The rule is told which case it is and decides.
    if (!rule().MayRemove(IsWalkable(*id), record, color)) return false;
    rule().Remove(record, color);
    Store(*id, record);
    return true;
}
