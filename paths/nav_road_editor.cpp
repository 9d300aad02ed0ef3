/*
 * Dresses the tiles of a movable-tile board and keeps lists of that dressing, so that whole groups
 * can be switched at once. OnChooseTile may swap a bridge's template, while OnPlaceTile gives a
 * tile its navigator, debris, walls and path overlay. Grass goes through PlaceGrassTile instead
 * while forceNonWalkable is set. debrisList, pathList and lampList are filled during placing,
 * pruned in ClearTile and read by the toggles.
 */
#include "paths/nav_road_editor.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "board/tile_drag_handler.h"
#include "board/tile_navigator.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh_renderer.h"
#include "paths/light_source.h"

namespace {

constexpr const char* kBridgeName = "Bridge";
constexpr const char* kDebrisName = "debris";
constexpr const char* kTileMaterialName = "Tile";

// With tiles reaching 1 unit from their centre, a wall at 0.9 that is 0.2 thick fills 0.8 to 1.0,
// so its outer face is flush with the tile's edge.
constexpr float kWallOffset = 0.9f;
constexpr float kWallThickness = 0.2f;
constexpr float kWallSpan = 2;
constexpr float kDebrisHeight = 0.1f;
constexpr float kDebrisEdge = 0.85f;
constexpr float kDebrisSpread = 0.95f;
constexpr float kOverlayRayHeight = 10;
constexpr float kOverlayRayLength = 20;

bool IsBridge(const engine::GameObject& tile) {
    return tile.name.find(kBridgeName) != std::string::npos;
}

// The closed edges of each shape, unrotated.
std::vector<RoadEdge> Walls(RoadType type) {
    switch (type) {
        case RoadType::I:
            return {RoadEdge::L, RoadEdge::R};
        case RoadType::L:
            return {RoadEdge::L, RoadEdge::B};
        case RoadType::T:
            return {RoadEdge::L};
        case RoadType::End:
            return {RoadEdge::L, RoadEdge::R, RoadEdge::T};
        case RoadType::X:
            break;
    }
    return {};
}

// On a child of their own layer: the walls shape the agents' navigation mesh, while pointer
// rays and the board's downward rays must reach the tile's road instead.
void AddWall(engine::GameObject& tile, RoadEdge edge) {
    engine::GameObject* walls = tile.FindChild(NavRoadEditor::kWallsName);
    if (!walls) {
        walls = &tile.CreateChild(NavRoadEditor::kWallsName);
        walls->layer = engine::Layers::NameToLayer(NavRoadEditor::kWallLayerName);
    }
    // Each closed edge adds a box to the same child, so an End tile has three colliders on one
    // object.
    auto& wall = walls->AddComponent<engine::BoxCollider>();
    switch (edge) {
        case RoadEdge::L:
        case RoadEdge::R:
            wall.center = {edge == RoadEdge::L ? -kWallOffset : kWallOffset, 0, 0};
            wall.size = {kWallThickness, kWallSpan, kWallSpan};
            break;
        case RoadEdge::T:
        case RoadEdge::B:
            wall.center = {0, 0, edge == RoadEdge::B ? -kWallOffset : kWallOffset};
            wall.size = {kWallSpan, kWallSpan, kWallThickness};
            break;
    }
}

}  // namespace

// Without tile materials, materialId keeps its value; at the default of -1, SwapMaterial does
// nothing.
void NavRoadEditor::OnInit() {
    RoadEditor::OnInit();
    if (!tileMaterials.empty())
        materialId = randomizer.Next(static_cast<int>(tileMaterials.size()));
    pathTemplates.clear();
    for (const PathTile& path : pathTileTemplates) pathTemplates[path.type] = path.tileTemplate;
}

void NavRoadEditor::Reset() {
    RoadEditor::Reset();
    nonWalkableTiles.clear();
    debrisList.clear();
    pathList.clear();
    lampList.clear();
}

// The template comes by reference, so assigning to it changes the one the caller holds. Only
// bridges change, and only when the drawn material is altMatId and a replacement is set.
void NavRoadEditor::OnChooseTile(std::int32_t, engine::Template& tileTemplate, RoadType) {
    if (materialId == altMatId && altBridgeTemplate &&
        tileTemplate.name().find(kBridgeName) != std::string::npos)
        tileTemplate = altBridgeTemplate;
}

// A locked tile gets no navigator, debris or entry in lampList, but still gets walls and an
// overlay. Lamps on bridges are not collected either, so the night toggles do not reach them.
void NavRoadEditor::OnPlaceTile(std::int32_t, engine::GameObject& tile, RoadType type) {
    if (tile.tag != TileNavigator::kLockedTag) {
        AddNavigationSupport(tile);
        if (allowDebris && !IsBridge(tile)) AddDebris(tile, type);
        if (!IsBridge(tile))
            if (LightSource* lamp = tile.GetComponentInChildren<LightSource>(true))
                lampList.emplace_back(lamp);
    }
    AddNavColliders(tile, type);
    AddPathHelper(tile, type);
    if (allowDebris) SwapMaterial(tile, materialId);
}

// The navigator comes first because the drag feedback is handed a pointer to it. Without a drag
// template the tile still gets its navigator.
TileNavigator& NavRoadEditor::AddNavigationSupport(engine::GameObject& tile) {
    auto& navigator = tile.AddComponent<TileNavigator>();
    if (tileDragTemplate) {
        engine::GameObject& feedback =
            tileDragTemplate.Instantiate(scene(), &tile, tile.transform().position());
        if (auto* drag = feedback.GetComponent<TileDragHandler>()) {
            drag->navigator = &navigator;
            drag->editMode = editMode;
        }
    }
    return navigator;
}

float NavRoadEditor::QuarterTurn() {
    return static_cast<float>(randomizer.Next(4) * 90);
}

void NavRoadEditor::AddDebris(engine::GameObject& tile, RoadType type) {
    if (debrisTemplates.empty() || debrisDiv <= 0 || debrisCount % debrisDiv != 0) return;
    // Templates are split by index: with bigDebrisMaxId at 0, template 0 is big and sits in the
    // centre, while 1 and up are small and get an edge offset.
    const int a = randomizer.Next(static_cast<int>(debrisTemplates.size()));
    const bool small = a > bigDebrisMaxId;
    // Small debris lies by the kerb, and a crossing has none free.
    if (small && type == RoadType::X) return;
    ++debrisCount;
    const engine::Vec2 offset = small ? SmallDebrisOffset(type) : engine::Vec2{0, 0};

    // The holder must stay a direct child of the tile, because ToggleSimplify finds the tile
    // through the holder's parent.
    engine::GameObject& holder = tile.CreateChild(kDebrisName);
    holder.transform().localPosition = {offset.x, kDebrisHeight, offset.y};
    engine::GameObject& debris = debrisTemplates[a].Instantiate(holder);
    debris.transform().localRotation = engine::Quat::Euler(0, QuarterTurn(), 0);
    // Debris is decoration: it must never stop a tile or a car.
    for (engine::Collider* collider : debris.GetComponentsInChildren<engine::Collider>(true))
        collider->SetEnabled(false);
    debrisList.emplace_back(&holder);
}

// Picks only edges that Walls lists as closed; T and End use L without a draw. On the L edge, a
// NextFloat of 0.9 gives along = 0.4 * 0.95 = 0.38 and the offset {-0.85, 0.38}, whose second part
// becomes z.
engine::Vec2 NavRoadEditor::SmallDebrisOffset(RoadType type) {
    RoadEdge edge = RoadEdge::L;
    if (type == RoadType::I)
        edge = randomizer.Next(2) == 0 ? RoadEdge::L : RoadEdge::R;
    else if (type == RoadType::L)
        edge = randomizer.Next(2) == 0 ? RoadEdge::L : RoadEdge::B;
    const float side = edge == RoadEdge::L || edge == RoadEdge::B ? -kDebrisEdge : kDebrisEdge;
    const float along = (randomizer.NextFloat() - 0.5f) * kDebrisSpread;
    if (edge == RoadEdge::L || edge == RoadEdge::R) return {side, along};
    return {along, side};
}

void NavRoadEditor::AddNavColliders(engine::GameObject& tile, RoadType type) {
    for (RoadEdge edge : Walls(type)) AddWall(tile, edge);
}

void NavRoadEditor::AddPathHelper(engine::GameObject& tile, RoadType type) {
    auto it = pathTemplates.find(type);
    if (it == pathTemplates.end() || !it->second) return;
    engine::GameObject& overlay = it->second.Instantiate(tile);
    // A bridge's overlay is lifted to the surface found from above. The ray runs from 10 over the
    // tile to 10 below it, through the centre and so clear of the side walls. If it hits nothing,
    // the overlay stays at the height it was created with.
    if (IsBridge(tile)) {
        engine::RaycastHit hit;
        const engine::Vec3 origin =
            tile.transform().position() + engine::Vec3::Up() * kOverlayRayHeight;
        if (engine::Physics(engine()).Raycast(origin, engine::Vec3::Down(), kOverlayRayLength,
                                              engine::LayerMask::Everything(), hit)) {
            engine::Vec3 position = overlay.transform().position();
            position.y = hit.point.y;
            overlay.transform().SetPosition(position);
        }
    }
    overlay.SetActive(false);
    pathList.emplace_back(&overlay);
}

// Meshes are found by the name of their present material, so each replacement needs "Tile" in its
// name as well; otherwise the next swap would pass that mesh by.
void NavRoadEditor::SwapMaterial(engine::GameObject& tile, int material) {
    if (material < 0 || material >= static_cast<int>(tileMaterials.size())) return;
    for (engine::MeshRenderer* mesh : tile.GetComponentsInChildren<engine::MeshRenderer>(true))
        if (mesh->sharedMaterial &&
            mesh->sharedMaterial->name.find(kTileMaterialName) != std::string::npos)
            mesh->sharedMaterial = tileMaterials[material];
}

engine::GameObject* NavRoadEditor::PlaceTile(std::int32_t id) {
    if (!forceNonWalkable) return RoadEditor::PlaceTile(id);
    return &PlaceGrassTile(id);
}

// Nothing here adds walls, debris or an overlay: grass gets only a random quarter turn and a
// navigator marked as not walkable.
engine::GameObject& NavRoadEditor::PlaceGrassTile(std::int32_t id) {
    ClearTile(id);
    if (nonWalkTemplates.empty()) throw std::logic_error("no grass tile template");
    const engine::Template& grass =
        nonWalkTemplates[randomizer.Next(static_cast<int>(nonWalkTemplates.size()))];
    const engine::Vec3 centre = GridToWorldPosition(id);
    engine::GameObject& tile =
        grass.Instantiate(scene(), parent.Get(), centre, engine::Quat::Euler(0, QuarterTurn(), 0));
    tile.layer = engine::Layers::NameToLayer("Road");
    tile.transform().SetPosition({centre.x, tile.transform().position().y, centre.z});
    gameGrid[id] = &tile;
    // Grass is no road for the shapes of the tiles beside it.
    levelGrid[id] = CellType::Empty;
    // Must follow ClearTile, which erases the id from this set.
    nonWalkableTiles.insert(id);
    AddNavigationSupport(tile).walkable = false;
    return tile;
}

// Pruning needs the tile to compare against, so it runs before the base class clears the cell.
// Entries whose object is already gone are dropped along the way.
void NavRoadEditor::ClearTile(std::int32_t id) {
    if (auto it = gameGrid.find(id); it != gameGrid.end() && it->second) {
        // The tile's decoration goes with it.
        const engine::GameObject& tile = *it->second;
        auto under = [&tile](const auto& ref) { return !ref || ref->gameObject().IsChildOf(tile); };
        auto objectUnder = [&tile](const engine::Ref<engine::GameObject>& ref) {
            return !ref || ref->IsChildOf(tile);
        };
        std::erase_if(debrisList, objectUnder);
        std::erase_if(pathList, objectUnder);
        std::erase_if(lampList, under);
    }
    RoadEditor::ClearTile(id);
    nonWalkableTiles.erase(id);
}

void NavRoadEditor::OnTileClicked(std::int32_t id) {
    if (!forceNonWalkable) RoadEditor::OnTileClicked(id);
}

// Simplified tiles share material 0, and switching off goes back to the drawn materialId. Debris
// and overlays are switched in opposite directions.
void NavRoadEditor::ToggleSimplify(bool on) {
    for (const auto& [id, tile] : gameGrid)
        if (tile) SwapMaterial(*tile, on ? 0 : materialId);
    for (const auto& holder : debrisList) {
        if (!holder) continue;
        // Debris a lock took away stays away.
        const TileNavigator* tile = holder->parent()->GetComponent<TileNavigator>();
        const bool cleared = tile && (tile->IsKey() || tile->IsCodeLocked());
        holder->SetActive(!on && !cleared);
    }
    for (const auto& overlay : pathList)
        if (overlay) overlay->SetActive(on);
}

void NavRoadEditor::ToggleNight(bool on) {
    SetNightIntensity(on ? 1.0f : 0.0f);
}

void NavRoadEditor::SetNightIntensity(float intensity) {
    for (const auto& lamp : lampList)
        if (lamp) lamp->SetNightIntensity(intensity);
}

bool NavRoadEditor::SaveLevel(PuzzleLevel& levelData) {
    RoadEditor::SaveLevel(levelData);
    // The ids come from a set, so they are stored ascending and once each: grass laid at 7, 3 and
    // 7 again is saved as 3, 7.
    levelData.rn.assign(nonWalkableTiles.begin(), nonWalkableTiles.end());
    return true;
}

bool NavRoadEditor::LoadLevel(const PuzzleLevel& levelData) {
    // The flag must be off while the base class places roads, or PlaceTile would turn them into
    // grass.
    forceNonWalkable = false;
    RoadEditor::LoadLevel(levelData);  // the roads beside the grass cells are shaped already
    forceNonWalkable = true;
    // A saved id that converts to no cell is skipped.
    for (std::int32_t id : levelData.rn)
        if (auto cell = ConvertedId(id, levelData.d)) AddTile(*cell);
    forceNonWalkable = false;
    return true;
}

std::vector<std::int32_t> NavRoadEditor::CellsOfOtherTiles(const PuzzleLevel& levelData) const {
    return levelData.rn;
}

// A list of scene references added to this class needs a line here too, or a cloned editor would
// go on pointing at its source's decoration.
void NavRoadEditor::RemapReferences(const engine::CloneMap& map) {
    RoadEditor::RemapReferences(map);
    for (auto& holder : debrisList) map.Remap(holder);
    for (auto& overlay : pathList) map.Remap(overlay);
    for (auto& lamp : lampList) map.Remap(lamp);
}
