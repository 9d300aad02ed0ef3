#pragma once
// What the ice field's generators share: the round they build for, what they build from, their
// own random draws, and the wiring of a slab to the round.

#include <vector>

#include "engine/engine.h"
#include "engine/random.h"
#include "kiosk/ice/ice_game_handler.h"
#include "kiosk/ice/ice_slab.h"
#include "kiosk/ice/path_listeners.h"

namespace Orvanta::Ludexa {

template <class T, class U>
class GeneratorBase : public engine::Component {
public:
    engine::Ref<T> handler;
    std::vector<U> templates;

    virtual void GenerateLevel() = 0;

protected:
    engine::Random randomizer;
};

// A slab that sinks fails the attempt, takes steps from each start of play until the attempt
// ends, and reports its steps through its path listeners.
void WireSlab(IceGameHandler& handler, IceSlab& slab,
              const std::vector<PathListenerBase*>& listeners);

}  // namespace Orvanta::Ludexa
