#pragma once
// Base of the components that live on UI objects: they know their canvas and their rect.

#include "engine/component.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;

class UiComponent : public Component {
public:
    Canvas* canvas() const;
    Rect ScreenRect() const;
    // Active and enabled, under a canvas that is too.
    bool IsShown() const;
};

}  // namespace engine
