/*
 * Lays out a prop set at the round's first before-start event and removes the props that stand on
 * cells the tiles can reach. Later before-start events repeat only the removal, since the tiles
 * may then reach other cells. Cells are tested with vertical rays.
 */
#include "scenes/board_decoration.h"

#include "board/grid_geometry.h"
#include "board/prop_editor.h"
#include "board/prop_loader.h"
#include "board/prop_tile.h"
#include "board/tile_navigator.h"
#include "board/tile_reach.h"
#include "engine/physics/physics_world.h"

namespace {

constexpr GridDimensions kGrid = GridGeometry::BorderedGridSize();

// The same ray the tiles' prop test casts.
constexpr float kPropRayHeight = 30;
// Starting 30 above a cell, the ray ends 30 below it.
constexpr float kPropRayLength = 60;

}  // namespace

void BoardDecoration::Awake() {
    PuzzleGameHandler* round = EnsureHandler(*this);
    if (!round) return;
    round->onGameBeforeStart().Add(this, [this] {
        if (!m_laidOut) {
            // Set before the routine runs, so the set is laid out at most once, even if the
            // routine ends early for want of an editor or container.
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
            // The ray returns everything in the column, so hits outside the container, such as the
            // level's own props, are left alone.
            if (!hit.gameObject || !hit.gameObject->IsChildOf(*container)) continue;
            auto* prop = hit.gameObject->GetComponentInParent<PropTile>();
            if (!prop) continue;
            // Takes the prop out of play at once, whenever the destruction itself takes effect.
            prop->gameObject().SetActive(false);
            engine().Destroy(prop->gameObject());
        }
    }
}
