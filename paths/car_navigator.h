#pragma once
// A car whose path the player draws by dragging it across the board, one cell per step. A step
// onto the previous cell of the path takes the last cell back; any other step must lead onto a
// neighbouring walkable cell that the occupancy rule lets this car's color enter and where no
// other car stands. Mirror partners move together, mirrored. Every change of the path is
// announced, and the goal rule judges the car from those events.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/drag_step.h"
#include "board/level_types.h"
#include "board/puzzle_game_handler.h"
#include "core/handler_listener.h"
#include "engine/engine.h"
#include "engine/input/pointer_handlers.h"
#include "paths/position_set.h"

class CarNavigator;
class PuzzleEvaluator;

using CarPositionEvent = engine::Event<CarNavigator*, engine::Vec3, engine::Vec3>;  // old, new
using CarStartEvent = engine::Event<CarNavigator*, engine::Vec3>;                   // the new start
using CarBasicEvent = engine::Event<CarNavigator*>;

class CarNavigator : public Orvanta::Ludexa::HandlerListener<PuzzleGameHandler>,
                     public engine::IDragHandler {
public:
    CarPositionEvent onPathAdded;
    CarPositionEvent onPathRemoved;
    CarPositionEvent onPathDeclined;
    CarStartEvent onNewStartPosition;
    CarBasicEvent onActiveChanged;

    engine::Rgba pathColor = engine::Rgba::White();
    PositionSet finishPos;           // the car's finishes
    OrderedPositionSet requiredPos;  // its checkpoints, in checkpoint order
    engine::Ref<CarNavigator> mirrorCar;
    MirrorMovement mirrorType = MirrorMovement::None;
    std::int32_t lastDragId = -1;         // the cell the head of the path stands on
    std::vector<engine::Vec3> positions;  // the path, start first, head last
    bool isActive = true;                 // accepts drags
    bool animate = true;                  // the car's own object follows the path

    bool IsActivated() const { return isActive; }
    const std::vector<engine::Vec3>& pathPositions() const { return positions; }
    PositionSet& FinishPos() { return finishPos; }

    // Shows or hides the car's marker sprites, tinted in the path color.
    void SetActive(bool active);
    // Before-start phase: registers with the goal rule and takes the start cell.
    void Init();
    // Each drag update of the pointer on the car: at most one step toward where it points.
    void OnDrag(const engine::PointerEventData& eventData) override;
    // One requested step, the mirror partner included.
    void HandleMove(engine::Vec3 worldPos);
    // One step of this car alone: true when it now stands on the cell of `worldPos`.
    virtual bool MoveTo(engine::Vec3 worldPos);
    engine::Vec3 GetMovementStep(engine::Vec3 worldPos) const;
    bool MirrorMove(engine::Vec3 localStep);
    bool IsCarCollision(engine::Vec3 worldPos) const;
    void UpdateRotation(std::int32_t lastCell, std::int32_t newCell);
    // Undoes the whole path and starts it again at `newPos`; false changes nothing.
    bool AlterStart(engine::Vec3 newPos);
    virtual void HandleAlterStart(engine::Vec3 /*newStart*/) {}

    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<CarNavigator>(*this);
    }
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(mirrorCar); }

protected:
    // The start hook. It binds as soon as the car exists: cars are created at the init phase,
    // and the before-start phase may follow within the same frame.
    void Awake() override;

    void TriggerPathAdded(engine::Vec3 lastWPos, engine::Vec3 newWPos) {
        onPathAdded.Raise(this, lastWPos, newWPos);
    }
    void TriggerPathRemoved(engine::Vec3 lastWPos, engine::Vec3 newWPos) {
        onPathRemoved.Raise(this, lastWPos, newWPos);
    }
    void TriggerPathDeclined(engine::Vec3 lastWPos, engine::Vec3 newWPos) {
        onPathDeclined.Raise(this, lastWPos, newWPos);
    }

private:
    PuzzleEvaluator* Board() const;
    bool IsRoundRunning() const;
    // The pointer clamped to one cell along its dominant axis.
    engine::Vec3 DragTarget(engine::Vec3 hitPoint) const;
    bool StepBack(std::int32_t targetId, engine::Vec3 oldCentre, engine::Vec3 newCentre);
    bool StepForward(engine::Vec3 worldPos, std::int32_t targetId, engine::Vec3 oldCentre,
                     engine::Vec3 newCentre);
    void MoveCar(std::int32_t targetId, engine::Vec3 centre);

    HeldDrag m_held;
};
