#include "paths/alt_start_block.h"

#include "engine/physics/collider.h"

void AltStartBlock::ToggleActive(bool enable) {
    ToggleAlpha(enable ? activeAlpha : inactiveAlpha);
    // Only the offered cells take presses, never the current start.
    if (auto* hitArea = GetComponentInChildren<engine::Collider>(true))
        hitArea->SetEnabled(!enable);
}
