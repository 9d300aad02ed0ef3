#pragma once
// Another cell the player may choose as a car's start. Pressing it restarts the car's path
// there; the current start is drawn solid and cannot be pressed, the offered cells faint.

#include <memory>

#include "engine/event.h"
#include "engine/input/pointer_handlers.h"
#include "paths/color_block.h"

class AltStartBlock;

using AlterStartEvent = engine::Event<AltStartBlock*>;  // the block that was pressed

class AltStartBlock : public ColorBlock, public engine::IPointerDownHandler {
public:
    float inactiveAlpha = 0.25f;
    float activeAlpha = 1;
    AlterStartEvent onAlterStart;

    // Marks the block as the current start (true) or as an offered choice.
    void ToggleActive(bool enable);
    void OnPointerDown(const engine::PointerEventData&) override { onAlterStart.Raise(this); }

    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<AltStartBlock>(*this);
    }
};
