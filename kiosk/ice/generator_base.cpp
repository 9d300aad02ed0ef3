/*
 * Subscribes a slab, the round and the slab's path listeners to each other's events, so sinking,
 * stepping and phase changes travel between them.
 */
#include "kiosk/ice/generator_base.h"

namespace Orvanta::Ludexa {

void WireSlab(IceGameHandler& handler, IceSlab& slab,
              const std::vector<PathListenerBase*>& listeners) {
    engine::Ref<IceGameHandler> round(&handler);
    slab.onThresholdReached.Add(&slab, [round] {
        if (round) round->GameFailed();
    });
    // These calls flip the slab's state rather than set it, so starts of play and ends of attempts
    // have to alternate; a failure with attempts left ends one through onNextTry.
    for (EventSubscriptions<> phase : {handler.onGameStarted(), handler.onNextTry(),
                                       handler.onGameWon(), handler.onGameFailed()})
        phase.Add(&slab, [&slab] { slab.ToggleInteractable(); });
    for (PathListenerBase* listener : listeners) {
        if (!listener->handler) listener->handler = &handler;
        handler.onPathHighlight().Add(listener,
                                      [listener](float time) { listener->HighlightMe(time); });
        listener->onSlabStep.Add(&handler, [round](IceSlab& stepped) {
            if (round) round->SlabStep(stepped);
        });
        slab.onEntered.Add(listener, [listener] { listener->ToggleHighlight(); });
    }
}

}  // namespace Orvanta::Ludexa
