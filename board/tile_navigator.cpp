/*
 * Moves a tile over the grid one neighbouring cell at a time, together with its mirror partner if
 * it has one. A drag passes from OnDrag through HandleMove to MoveTo, which asks IsPosAllowed and
 * then raises the moved or declined event. lastDragId is the cell the tile stands on, while
 * origPos is the place its reach is measured from. Locks come from key tiles or from the object's
 * tag, and listeners learn of each change through events.
 */
#include "board/tile_navigator.h"

#include "board/drag_step.h"
#include "board/grid_geometry.h"
#include "board/model/tile_rule.h"
#include "engine/input/input.h"
#include "paths/car_navigator.h"
#include "paths/goal_evaluator.h"
#include "paths/puzzle_evaluator.h"

namespace {

constexpr const char* kDebrisName = "debris";

constexpr GridDimensions kGrid = GridGeometry::BorderedGridSize();

bool PlayableCell(engine::Vec3 worldPos, std::int32_t& id) {
    return GridGeometry::WorldToGridPosition(worldPos, id, kGrid);
}

engine::Vec3 Centre(std::int32_t id) {
    return GridGeometry::GridToWorldPosition(id, kGrid);
}

// An id one higher or lower is the cell beside, and one row is kGrid.x ids long: in a grid 10
// wide, cell 23 borders 22, 24, 13 and 33.
bool IsNeighbour(std::int32_t oldId, std::int32_t newId) {
    return newId == oldId + 1 || newId == oldId - 1 || newId == oldId + kGrid.x ||
           newId == oldId - kGrid.x;
}

}  // namespace

void TileNavigator::Awake() {
    if (PuzzleGameHandler* round = EnsureHandler(*this)) {
        // Each rule follows the tile's steps once registered: the occupancy rule moves the
        // walkable cell, the goal rule counts the move.
        if (PuzzleEvaluator* board = round->puzzleEvaluator()) board->RegisterTile(this);
        if (GoalEvaluator* goals = round->goalEvaluator()) goals->RegisterTile(this);
    }
    PlayableCell(transform().position(), lastDragId);
    origPos = transform().position();
    // Locks the tiles this key holds. A tile locked this way before its own Awake stays locked,
    // because Awake never clears the flag.
    RefreshLockState();
}

// The two locks are independent: a key that opens the tile clears the flag but not the tag.
bool TileNavigator::IsLocked() const {
    return locked || gameObject().tag == kLockedTag;
}

bool TileNavigator::IsColorLocked() const {
    return IsKey() && !(lockColor == engine::Rgba::White());
}

void TileNavigator::Lock(bool value) {
    locked = value;
    LockChangeStep();
}

bool TileNavigator::IsRoundRunning() const {
    return handler && handler->enabled();
}

void TileNavigator::OnDrag(const engine::PointerEventData& eventData) {
    if (!IsRoundRunning() || engine::Input::Of(engine()).touchCount() > 1) return;
    const engine::Vec3 hitPoint = eventData.pointerCurrentRaycast.worldPosition;
    if (hitPoint == engine::Vec3::Zero()) return;  // the pointer's ray hit nothing
    if (!m_held.ShouldStep(eventData)) return;
    const engine::Vec3 before = transform().position();
    HandleMove(DragTarget(hitPoint));
    // Compares positions instead of using HandleMove's result, which is also true when the target
    // is the cell the tile already stands on.
    m_held.Stepped(!(transform().position() == before));
}

// MoveTo refuses cells that are not neighbours, so a pointer further away than one cell is cut
// down to a single step toward it. The tile then catches up over several drag events.
engine::Vec3 TileNavigator::DragTarget(engine::Vec3 hitPoint) const {
    const engine::Vec3 position = transform().position();
    const engine::Vec3 offset = hitPoint - position;
    if (offset.SqrMagnitude() <= kCellSize * kCellSize) return hitPoint;
    return position + DominantAxisStep(offset, kCellSize);
}

// Both tiles of a pair move, or neither does. The partner goes first; if it refuses, this tile has
// not moved yet. If this tile then refuses, the partner returns to its saved place, and its facing
// is restored separately because MoveTo sets only the position. A target off the grid becomes a
// zero step, which moves no partner, and MoveTo then refuses it.
bool TileNavigator::HandleMove(engine::Vec3 worldPos) {
    TileNavigator* partner = mirrorTile.Get();
    if (!partner) return MoveTo(worldPos);
    const engine::Vec3 partnerPosition = partner->transform().position();
    const engine::Quat partnerFacing = partner->transform().rotation();
    std::int32_t target = 0;
    const engine::Vec3 step = PlayableCell(worldPos, target)
                                  ? Centre(target) - transform().position()
                                  : engine::Vec3::Zero();
    if (!partner->MirrorMove(step)) return false;
    if (MoveTo(worldPos)) return true;
    partner->MoveTo(partnerPosition);
    partner->transform().SetRotation(partnerFacing);
    return false;
}

// Calls MoveTo, not HandleMove, or the two partners would keep moving each other without end.
bool TileNavigator::MirrorMove(engine::Vec3 step) {
    return MoveTo(transform().position() + MirroredStep(step, mirrorType));
}

// True means the tile stands on the wanted cell, even if it was there already; in that case no
// event is raised. A locked tile, a target off the grid or a cell that is no neighbour fails
// silently. Only a neighbour refused by IsPosAllowed raises the declined event, and only while the
// round runs.
bool TileNavigator::MoveTo(engine::Vec3 worldPos) {
    std::int32_t newId = 0;
    if (IsLocked() || !PlayableCell(worldPos, newId)) return false;
    if (newId == lastDragId) return true;
    if (!IsNeighbour(lastDragId, newId)) return false;
    const engine::Vec3 oldPos = Centre(lastDragId);
    const engine::Vec3 newPos = Centre(newId);
    if (IsPosAllowed(newId)) {
        // The tile keeps the height its template gave it.
        transform().SetPosition({newPos.x, transform().position().y, newPos.z});
        // Set before the event, so listeners already find the tile on its new cell.
        lastDragId = newId;
        m_onTileMoved.Raise(this, oldPos, newPos);
        return true;
    }
    if (IsRoundRunning()) m_onMoveDeclined.Raise(this, oldPos, newPos);
    return false;
}

bool TileNavigator::IsPosAllowed(std::int32_t localId) const {
    const PuzzleEvaluator* board = handler ? handler->puzzleEvaluator() : nullptr;
    if (board && (board->IsTaken(localId) || board->IsProp(localId))) return false;
    // Reach counts from the origin, not from the present cell, so single steps cannot add up to
    // more than the tile is allowed.
    std::int32_t origin = 0;
    PlayableCell(origPos, origin);
    return TileReaches(moveType, maxMove, CellId(origin), CellId(localId));
}

void TileNavigator::UpdateOrigPos() {
    PlayableCell(transform().position(), lastDragId);
    origPos = transform().position();
    m_onTileOrigChanged.Raise(this);
}

// The origin stays where it is; the event is raised so that listeners work out the reach again.
void TileNavigator::UpdateMaxMove(std::int32_t newMax) {
    maxMove = newMax;
    m_onTileOrigChanged.Raise(this);
}

void TileNavigator::UpdateMoveType(TileMovement newType) {
    moveType = newType;
    m_onTileOrigChanged.Raise(this);
}

void TileNavigator::RefreshLockState() {
    LockChangeStep();
    for (const auto& tile : lockedTiles)
        if (tile) tile->Lock(true);
}

void TileNavigator::UpdateLockState(bool toLock, const CarNavigator& agent) {
    if (agent.pathColor == lockColor || lockColor == engine::Rgba::White()) {
        // The key is used up: its tiles stay open for the rest of the round.
        for (const auto& tile : lockedTiles)
            if (tile) tile->Lock(false);
        lockedTiles.clear();
    }
    // The tag follows toLock whether or not the colour matched, and is set before the event so
    // that listeners read the new state.
    gameObject().tag = toLock ? kLockedTag : kUntaggedTag;
    LockChangeStep();
}

void TileNavigator::LockChangeStep() {
    m_onTileLockChanged.Raise(this);
    if (!IsKey() && !IsCodeLocked()) return;
    // Debris marks a free tile; a key or a locked tile never shows it again.
    if (engine::GameObject* debris = gameObject().FindChild(kDebrisName)) debris->SetActive(false);
}

// With a locked partner the pair cannot move, so no feedback starts at all. If this tile itself is
// locked, it alone is told, which lets it show its lock.
void TileNavigator::MoveStart() {
    if (!IsRoundRunning() || m_onTileMoveStart.Count() == 0) return;
    TileNavigator* partner = mirrorTile.Get();
    if (partner && partner->IsLocked()) return;
    m_onTileMoveStart.Raise(this);
    if (partner && !IsLocked()) partner->m_onTileMoveStart.Raise(partner);
}

// Does not ask for a running round or a lock state, so feedback is also cleared when the round
// stops during a drag.
void TileNavigator::MoveEnd() {
    if (m_onTileMoveEnd.Count() == 0) return;
    m_onTileMoveEnd.Raise(this);
    if (TileNavigator* partner = mirrorTile.Get()) partner->m_onTileMoveEnd.Raise(partner);
}

void TileNavigator::OnBeginDrag(const engine::PointerEventData&) {
    m_dragging = true;
    MoveStart();
}

void TileNavigator::OnEndDrag(const engine::PointerEventData&) {
    m_dragging = false;
    MoveEnd();
}

void TileNavigator::OnPointerEnter(const engine::PointerEventData&) {
    // Hovering starts the feedback too, so listeners can get a second start when the drag begins.
    // While dragging, the pointer may leave and re-enter the tile without ending it.
    if (!m_dragging) MoveStart();
}

void TileNavigator::OnPointerExit(const engine::PointerEventData&) {
    if (!m_dragging) MoveEnd();
}

void TileNavigator::RemapReferences(const engine::CloneMap& map) {
    map.Remap(handler);
    map.Remap(mirrorTile);
    for (auto& tile : lockedTiles) map.Remap(tile);
}
