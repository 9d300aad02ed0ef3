#include "scenes/board_decoration.h"

#include <cstdlib>

#include "board/grid_geometry.h"
#include "board/prop_editor.h"
#include "board/prop_loader.h"
#include "board/prop_tile.h"
#include "board/tile_navigator.h"
#include "engine/physics/physics_world.h"

namespace {

constexpr GridDimensions kGrid = GridGeometry::BorderedGridSize();

// The same ray the tiles' prop test casts.
constexpr float kPropRayHeight = 30;
constexpr float kPropRayLength = 60;

bool Reaches(const TileNavigator& tile, int dColumn, int dRow) {
    if (std::abs(dColumn) > tile.maxMove || std::abs(dRow) > tile.maxMove) return false;
    switch (tile.moveType) {
        case TileMovement::None:
            return dColumn == 0 && dRow == 0;
        case TileMovement::X:
            return dRow == 0;
        case TileMovement::Z:
            return dColumn == 0;
        default:
            return true;
    }
}

}  // namespace

std::set<std::int32_t> ReachableCells(const std::vector<TileNavigator*>& tiles) {
    std::set<std::int32_t> cells;
    for (const TileNavigator* tile : tiles) {
        std::int32_t origin = 0;
        if (!GridGeometry::WorldToGridPosition(tile->OrigPos(), origin, kGrid)) continue;
        const int column = origin % kGrid.x, row = origin / kGrid.x;
        for (int c = 1; c < kGrid.x - 1; ++c)
            for (int r = 1; r < kGrid.y - 1; ++r)
                if (Reaches(*tile, c - column, r - row)) cells.insert(c + r * kGrid.x);
    }
    return cells;
}

void BoardDecoration::Awake() {
    PuzzleGameHandler* round = EnsureHandler(*this);
    if (!round) return;
    round->onGameBeforeStart().Add(this, [this] {
        if (!m_laidOut) {
            m_laidOut = true;
            StartRoutine(LayOut());
        } else {
            ClearReachableCells();
        }
    });
}

engine::Routine BoardDecoration::LayOut() {
    if (!propEditor || !container) co_return;
    auto& loader = container->CreateChild("Prop set").AddComponent<PropLoader>();
    loader.autoGenerate = false;
    loader.propEditor = propEditor;
    loader.alternativeParent = container;
    // The loader lays the set out when it first becomes active, in the next frame.
    co_await engine::NextFrame();
    ClearReachableCells();
}

void BoardDecoration::ClearReachableCells() {
    if (!container) return;
    const std::vector<TileNavigator*> tiles = engine().FindObjectsOfType<TileNavigator>();
    for (std::int32_t cell : ReachableCells(tiles)) {
        const engine::Vec3 top =
            GridGeometry::GridToWorldPosition(cell, kGrid) + engine::Vec3::Up() * kPropRayHeight;
        for (const engine::RaycastHit& hit :
             engine::Physics(engine()).RaycastAll(top, engine::Vec3::Down(), kPropRayLength)) {
            if (!hit.gameObject || !hit.gameObject->IsChildOf(*container)) continue;
            auto* prop = hit.gameObject->GetComponentInParent<PropTile>();
            if (!prop) continue;
            prop->gameObject().SetActive(false);
            engine().Destroy(prop->gameObject());
        }
    }
}
