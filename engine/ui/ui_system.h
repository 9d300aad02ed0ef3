#pragma once
// The engine's UI service: the widget that has the input focus. Made, it answers the event
// system's question of what UI lies under a pointer, so the UI takes the pointer before the
// world does.

#include "engine/engine.h"

namespace engine {

class Selectable;

class UiSystem : public Subsystem {
public:
    Ref<Selectable> selected;

    // The engine's UI service, added on first use (as every canvas does when it wakes).
    static UiSystem& Of(Engine& engine);
};

}  // namespace engine
