#pragma once
// The look of the mouse pointer: an image with its hot spot, or the system's arrow, shown or
// hidden. Games set it; the windowed backend applies it.

#include <memory>

#include "engine/engine.h"
#include "engine/math.h"
#include "engine/render/texture.h"

namespace engine {

enum class CursorMode { Auto, ForceSoftware };

class PointerCursor final : public Subsystem {
public:
    // The engine's pointer, added on first use.
    static PointerCursor& Of(Engine& engine);

    std::shared_ptr<const Texture> image;  // none: the system's arrow
    Vec2 hotSpot;                          // pixels from the image's top left
    CursorMode mode = CursorMode::Auto;
    bool visible = true;
};

}  // namespace engine
