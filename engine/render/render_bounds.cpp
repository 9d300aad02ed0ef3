/*
 * Merges the world boxes of an object's drawn renderers into one.
 */
#include "engine/render/render_bounds.h"

#include "engine/game_object.h"
#include "engine/render/renderer.h"

namespace engine {

std::optional<Bounds> RenderBounds(const GameObject& object, bool includeChildren) {
    std::vector<Renderer*> renderers = includeChildren ? object.GetComponentsInChildren<Renderer>()
                                                       : object.GetComponents<Renderer>();
    std::optional<Bounds> total;
    for (const Renderer* r : renderers) {
        if (!r->isDrawn()) continue;
        std::optional<Bounds> b = r->worldBounds();
        if (!b) continue;
        // The first box found starts the total, so the origin is never included by accident.
        // Renderers with nothing to draw are skipped and leave the total as it was.
        if (total) {
            total->Encapsulate(*b);
        } else {
            total = b;
        }
    }
    return total;
}

}  // namespace engine
