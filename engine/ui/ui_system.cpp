/*
 * Creates the UI service on demand and connects UiRaycast to the event system.
 */
#include "engine/ui/ui_system.h"

#include "engine/input/event_system.h"
#include "engine/ui/ui_query.h"

namespace engine {

UiSystem& UiSystem::Of(Engine& engine) {
    if (UiSystem* ui = engine.GetSubsystem<UiSystem>()) return *ui;
    // Runs only while no service exists yet. The callback holds the engine by reference, so it
    // must not outlive it.
    EventSystem::Of(engine).SetUiRaycaster([&engine](Vec2 p) { return UiRaycast(engine, p); });
    return engine.AddSubsystem<UiSystem>();
}

}  // namespace engine
