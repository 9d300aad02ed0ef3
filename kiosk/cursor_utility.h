#pragma once
// The kiosk's mouse pointer: its image, and whether it shows at all.

#include <memory>

#include "engine/engine.h"
#include "engine/input/pointer_cursor.h"

namespace Orvanta::Ludexa {

class CursorUtility : public engine::Component {
public:
    std::shared_ptr<const engine::Texture> cursorTexture;
    engine::CursorMode cursorMode = engine::CursorMode::Auto;
    engine::Vec2 hotSpot;
    bool showCursor = true;

protected:
    void Start() override {
        engine::PointerCursor& cursor = engine::PointerCursor::Of(engine());
        cursor.image = cursorTexture;
        cursor.hotSpot = hotSpot;
        cursor.mode = cursorMode;
        cursor.visible = showCursor;
    }
};

}  // namespace Orvanta::Ludexa
