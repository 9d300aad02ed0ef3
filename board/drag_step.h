#pragma once
// Step helpers shared by everything that is dragged across the board cell by cell.

#include <cmath>

#include "board/level_types.h"
#include "engine/input/pointer_event_data.h"
#include "engine/math.h"

// One cell along the axis where the offset is larger (z on a tie), with that component's sign;
// a zero component counts as positive.
inline engine::Vec3 DominantAxisStep(engine::Vec3 offset, float cellSize) {
    if (std::fabs(offset.x) > std::fabs(offset.z))
        return {offset.x < 0 ? -cellSize : cellSize, 0, 0};
    return {0, 0, offset.z < 0 ? -cellSize : cellSize};
}

// A partner's step: X, Z and XZ negate those parts, None and F copy the step.
inline engine::Vec3 MirroredStep(engine::Vec3 step, MirrorMovement type) {
    switch (type) {
        case MirrorMovement::X:
            return {-step.x, step.y, step.z};
        case MirrorMovement::Z:
            return {step.x, step.y, -step.z};
        case MirrorMovement::XZ:
            return {-step.x, step.y, -step.z};
        default:
            return step;
    }
}

// The engine updates a drag every frame while the press lasts, so a held piece goes on stepping
// toward a pointer that came to rest. It stops once a step leaves it where it was (it stands
// under the pointer, or the step was refused) and tries again when the pointer moves.
class HeldDrag {
public:
    bool ShouldStep(const engine::PointerEventData& eventData) const {
        return !m_stalled || !(eventData.delta == engine::Vec2{});
    }
    void Stepped(bool moved) { m_stalled = !moved; }

private:
    bool m_stalled = false;
};
