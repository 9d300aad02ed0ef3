/*
 * Folds the enabled groups from an object up through its ancestors into one effect.
 */
#include "engine/ui/canvas_group.h"

#include "engine/game_object.h"

namespace engine {

GroupEffect CanvasGroupsOf(const GameObject& object) {
    GroupEffect effect;
    for (const GameObject* o = &object; o; o = o->parent())
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // Opacities multiply, so 0.5 inside 0.5 gives 0.25; a flag turned off by one group
            // stays off.
            effect.alpha *= g->alpha;
            effect.interactable = effect.interactable && g->interactable;
            effect.blocksRaycasts = effect.blocksRaycasts && g->blocksRaycasts;
        }
    return effect;
}

}  // namespace engine
