#pragma once
// An object that moves along one local axis, toward smaller coordinates, until it passes a
// threshold: the passing products of the basket game, the gliding ice slabs.

#include "core/events.h"
#include "engine/engine.h"

namespace Orvanta::Ludexa {

class MoveableEntity : public engine::Component {
public:
    enum class MoveAxis { X = 0, Y = 1, Z = 2 };

    EmptyEvent onThresholdReached;
    float moveSpeed = 0;  // units per second; negative to move toward the threshold
    float moveThreshold = 0;
    MoveAxis moveAxis = MoveAxis::X;

protected:
    MoveableEntity() = default;

    // Stops and tells, once per passing.
    virtual void ThresholdReached();
    void Update() override;

    bool moving = false;
};

}  // namespace Orvanta::Ludexa
