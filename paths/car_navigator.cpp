/*
 * Keeps a car's path as a list of cell centres and updates the board's colors along with it. A
 * drag goes through OnDrag and DragTarget to HandleMove, which brings in the mirror partner, and
 * on to MoveTo, which tries StepBack, then StepForward, and raises an added, removed or declined
 * event. `positions`, `lastDragId` and the colors held on the board describe the same path and
 * must change together. Init has to take the start cell first, since MoveTo refuses to work on an
 * empty path.
 */
#include "paths/car_navigator.h"

#include <vector>

#include "board/drag_step.h"
#include "engine/render/sprite_renderer.h"
#include "paths/goal_evaluator.h"
#include "paths/puzzle_evaluator.h"

void CarNavigator::Awake() {
    PuzzleGameHandler* round = EnsureHandler(*this);
    if (!round) return;
    round->onGameBeforeStart().Add(this, [this] { Init(); });
}

// The sprites are refreshed even when the state stays the same, so a new `pathColor` shows up; the
// event is raised only on a real change.
void CarNavigator::SetActive(bool active) {
    for (engine::SpriteRenderer* sprite :
         gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        sprite->visible = active;
        sprite->color = pathColor;
    }
    if (active == isActive) return;
    isActive = active;
    onActiveChanged.Raise(this);
}

void CarNavigator::Init() {
    PuzzleEvaluator* board = Board();
    if (!handler || !board) return;
    if (GoalEvaluator* goals = handler->goalEvaluator()) goals->RegisterCar(this);
    board->RegisterCar(*this);
    const engine::Vec3 position = transform().position();
    // A start cell that cannot be taken leaves the path empty: the car never moves.
    if (!board->AddColor(position, pathColor)) return;
    // StepBack compares this entry with a centre from the board, so it must equal that centre for
    // the car to return to its start.
    positions.push_back({position.x, 0, position.z});
    board->WorldToGridPosition(position, lastDragId);
}

void CarNavigator::OnDrag(const engine::PointerEventData& eventData) {
    if (!IsRoundRunning() || !isActive) return;
    const engine::Vec3 hitPoint = eventData.pointerCurrentRaycast.worldPosition;
    if (hitPoint == engine::Vec3::Zero()) return;  // the pointer's ray hit nothing
    if (!m_held.ShouldStep(eventData)) return;
    const std::int32_t before = lastDragId;
    HandleMove(DragTarget(hitPoint));
    // A declined step, or one within the same cell, leaves the id unchanged and is reported as no
    // step.
    m_held.Stepped(lastDragId != before);
}

engine::Vec3 CarNavigator::DragTarget(engine::Vec3 hitPoint) const {
    const PuzzleEvaluator* board = Board();
    const engine::Vec3 position = transform().position();
    const engine::Vec3 offset = hitPoint - position;
    // Squared lengths are compared, so no root is needed. With 12-unit cells, an offset of (30, 0,
    // 5) becomes a step of 12 along x.
    if (!board || offset.SqrMagnitude() <= board->cellSizeSqr()) return hitPoint;
    return position + DominantAxisStep(offset, board->cellSize());
}

void CarNavigator::HandleMove(engine::Vec3 worldPos) {
    CarNavigator* partner = mirrorCar.Get();
    if (!partner || partner == this || !partner->isActive ||
        !partner->gameObject().activeInHierarchy()) {
        MoveTo(worldPos);
        return;
    }
    const engine::Vec3 partnerPosition = partner->transform().position();
    const engine::Quat partnerFacing = partner->transform().rotation();
    // The partner goes first, and if it cannot move, neither does this car. MirrorMove calls the
    // partner's MoveTo, not its HandleMove, so two cars that name each other do not recurse.
    if (!partner->MirrorMove(GetMovementStep(worldPos))) return;
    if (MoveTo(worldPos)) return;
    // Only the dragged car drives its partner, so the partner steps back on its own.
    partner->MoveTo(partnerPosition);
    // Stepping back turns the partner toward the cell it returns to, so its earlier facing is put
    // back.
    partner->transform().SetRotation(partnerFacing);
}

bool CarNavigator::MoveTo(engine::Vec3 worldPos) {
    PuzzleEvaluator* board = Board();
    std::int32_t targetId = 0;
    if (!board || positions.empty() || !board->WorldToGridPosition(worldPos, targetId))
        return false;
    // Staying on the head's cell counts as success without an event; AlterStart's undo relies on
    // this for its first position.
    if (targetId == lastDragId) return true;
    if (!board->IsNeighbour(lastDragId, targetId)) return false;
    const engine::Vec3 oldCentre = board->GridToWorldPosition(lastDragId);
    const engine::Vec3 newCentre = board->GridToWorldPosition(targetId);
    if (!IsCarCollision(worldPos)) {
        // Taking back comes first because the previous cell is already in the path, and a forward
        // step would append it again.
        if (StepBack(targetId, oldCentre, newCentre)) return true;
        if (StepForward(worldPos, targetId, oldCentre, newCentre)) return true;
    }
    TriggerPathDeclined(oldCentre, newCentre);
    return false;
}

bool CarNavigator::StepBack(std::int32_t targetId, engine::Vec3 oldCentre, engine::Vec3 newCentre) {
    // The size check guards the index and keeps the start cell from being taken back.
    const bool ontoPrevious = positions.size() > 1 && positions[positions.size() - 2] == newCentre;
    if (!ontoPrevious || !Board()->RemoveColor(oldCentre, pathColor)) return false;
    MoveCar(targetId, newCentre);
    positions.pop_back();
    lastDragId = targetId;
    TriggerPathRemoved(oldCentre, newCentre);
    return true;
}

bool CarNavigator::StepForward(engine::Vec3 worldPos, std::int32_t targetId, engine::Vec3 oldCentre,
                               engine::Vec3 newCentre) {
    if (!Board()->AddColor(worldPos, pathColor)) return false;
    MoveCar(targetId, newCentre);
    positions.push_back(newCentre);
    lastDragId = targetId;
    TriggerPathAdded(oldCentre, newCentre);
    return true;
}

// Must run before `lastDragId` changes, because that is the cell the car turns away from;
// afterwards both ids would be the same.
void CarNavigator::MoveCar(std::int32_t targetId, engine::Vec3 centre) {
    if (!animate) return;
    transform().SetPosition(centre);
    UpdateRotation(lastDragId, targetId);
}

// Measured to the centre of the target cell, so the partner mirrors a step between cells and not
// the raw pointer offset.
engine::Vec3 CarNavigator::GetMovementStep(engine::Vec3 worldPos) const {
    const PuzzleEvaluator* board = Board();
    std::int32_t id = 0;
    if (!board || !board->WorldToGridPosition(worldPos, id)) return engine::Vec3::Zero();
    return board->GridToWorldPosition(id) - transform().position();
}

bool CarNavigator::MirrorMove(engine::Vec3 localStep) {
    return MoveTo(transform().position() + MirroredStep(localStep, mirrorType));
}

bool CarNavigator::IsCarCollision(engine::Vec3 worldPos) const {
    if (handler && handler->carCollisionAllowed) return false;
    const PuzzleEvaluator* board = Board();
    std::int32_t cell = 0;
    return board && board->WorldToGridPosition(worldPos, cell) && board->CarAt(cell, this);
}

void CarNavigator::UpdateRotation(std::int32_t lastCell, std::int32_t newCell) {
    if (const PuzzleEvaluator* board = Board())
        transform().SetRotation(
            engine::Quat::LookRotation(board->GetNeighbourDir(lastCell, newCell)));
}

bool CarNavigator::AlterStart(engine::Vec3 newPos) {
    PuzzleEvaluator* board = Board();
    // The new start is claimed before the undo, so a refusal leaves the old path untouched.
    if (!board || positions.empty() || !board->AddColor(newPos, pathColor)) return false;
    const engine::Vec3 oldStart = positions.front();
    // A reversed copy, since the steps back shorten `positions` during the loop. A path A, B, C is
    // replayed as C, B, A: C changes nothing, B and A each take one cell back.
    const std::vector<engine::Vec3> undo(positions.rbegin(), positions.rend());
    for (engine::Vec3 position : undo) HandleMove(position);
    if (positions.size() > 1) {
        // Something (another car on the way back) stopped the undo: keep the path it left.
        board->RemoveColor(newPos, pathColor);
        return false;
    }
    board->RemoveColor(oldStart, pathColor);
    positions = {newPos};
    board->WorldToGridPosition(newPos, lastDragId);
    transform().SetPosition(newPos);
    // Path, head cell and object are already at the new start here, so the hook and the listeners
    // see the finished state.
    HandleAlterStart(newPos);
    onNewStartPosition.Raise(this, newPos);
    return true;
}

PuzzleEvaluator* CarNavigator::Board() const {
    return handler ? handler->puzzleEvaluator() : nullptr;
}

// A disabled handler counts as no running round. Only OnDrag asks this; HandleMove and MoveTo do
// not.
bool CarNavigator::IsRoundRunning() const {
    return handler && handler->enabled();
}
