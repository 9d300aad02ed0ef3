#pragma once
// Base of everything the UI draws: a color over the object's rect.

#include "engine/math.h"
#include "engine/ui/ui_component.h"

namespace engine {

class Graphic : public UiComponent {
public:
    Rgba color = Rgba::White();
    // Whether the graphic keeps the pointer from the world behind it (a panel does, a label
    // floating over the board does not).
    bool raycastTarget = false;

    // Shown and not fully transparent, its groups' opacity included.
    bool IsVisible() const;
    // The color it is drawn in: its own, faded by its groups.
    Rgba drawnColor() const;
};

}  // namespace engine
