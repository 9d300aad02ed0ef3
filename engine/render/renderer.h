#pragma once
// Base of every component that draws: a visible flag, shadow casting, and its world bounds.

#include <optional>

#include "engine/component.h"
#include "engine/render/bounds.h"

namespace engine {

class Renderer : public Component {
public:
    bool visible = true;
    bool castShadows = true;

    // Drawn while visible, enabled and on an object active in the hierarchy.
    bool isDrawn() const { return visible && isActiveAndEnabled(); }
    // The world box of what it draws now; none when there is nothing to draw.
    virtual std::optional<Bounds> worldBounds() const = 0;
};

}  // namespace engine
