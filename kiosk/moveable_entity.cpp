/*
 * Advances one local coordinate per frame while moving is set, and raises an event when it falls
 * below the threshold.
 */
#include "kiosk/moveable_entity.h"

#include "engine/transform.h"

namespace Orvanta::Ludexa {

void MoveableEntity::ThresholdReached() {
    // Cleared before the event, so that a restart made during the event is kept.
    moving = false;
    onThresholdReached.Raise();
}

void MoveableEntity::Update() {
    if (!moving) return;
    engine::Vec3 position = transform().localPosition;
    float& coordinate = moveAxis == MoveAxis::X   ? position.x
                        : moveAxis == MoveAxis::Y ? position.y
                                                  : position.z;
    coordinate += moveSpeed * time().deltaTime;
    if (coordinate < moveThreshold) ThresholdReached();
    transform().localPosition = position;
}

}  // namespace Orvanta::Ludexa
