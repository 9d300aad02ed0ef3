/*
 * Fades a graphic's own alpha by its canvas groups, and counts it visible while shown with some
 * alpha left.
 */
#include "engine/ui/graphic.h"

#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

bool Graphic::IsVisible() const {
    return IsShown() && drawnColor().a > 0;
}

Rgba Graphic::drawnColor() const {
    Rgba c = color;
    c.a *= CanvasGroupsOf(gameObject()).alpha;
    return c;
}

}  // namespace engine
