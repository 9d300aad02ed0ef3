/*
 * Runs a component's lifecycle from a few flags. Enter and Leave follow the object's active state,
 * SetEnabled follows the component's own, and all three share m_onEnableCalled, which keeps
 * OnEnable and OnDisable paired. The accessors and routine calls go through the owning object, so
 * most of them need an attached component.
 */
#include "engine/component.h"

#include <stdexcept>
#include <typeinfo>

#include "engine/engine.h"

namespace engine {

// The owner and the lifecycle flags keep their defaults, so a copy goes through Awake and Start on
// its own.
Component::Component(const Component& other) : Object(other), m_enabled(other.m_enabled) {}

Transform& Component::transform() const {
    return m_gameObject->transform();
}
Scene& Component::scene() const {
    return m_gameObject->scene();
}
Engine& Component::engine() const {
    return m_gameObject->engine();
}
const Time& Component::time() const {
    return engine().time;
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && m_gameObject && m_gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    if (m_gameObject) engine().TickListChanged();
    if (!m_awake || !m_gameObject->activeInHierarchy() || m_destroyed) return;
    if (enabled && !m_onEnableCalled) {
        m_onEnableCalled = true;
        OnEnable();
    } else if (!enabled && m_onEnableCalled) {
        m_onEnableCalled = false;
        OnDisable();
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!m_gameObject || !m_gameObject->activeInHierarchy())
        return 0;  // as inactive objects run none
    return engine().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    engine().routines().Stop(id);
}
void Component::StopAllRoutines() {
    engine().routines().StopAll(*this);
}

std::unique_ptr<Component> Component::Clone() const {
    throw std::logic_error(std::string("component cannot be cloned: ") + typeid(*this).name());
}

void Component::RunAwake() {
    // Set before the callback, so that an Enter reached from inside Awake does not run Awake
    // again.
    m_awake = true;
    Awake();
}

void Component::RunStart() {
    m_started = true;
    Start();
}

void Component::Enter() {
    if (m_destroyed) return;
    engine().TickListChanged();
    if (!m_awake) RunAwake();
    if (m_enabled && !m_onEnableCalled && m_gameObject->activeInHierarchy()) {
        m_onEnableCalled = true;
        OnEnable();
    }
}

void Component::Leave() {
    engine().TickListChanged();
    if (m_onEnableCalled) {
        m_onEnableCalled = false;
        OnDisable();
    }
    // Outside the check above, since a disabled component can still have routines running.
    StopAllRoutines();
}

void Component::RunDestroy() {
    Leave();
    m_destroyed = true;
    // A component that never woke gets no OnDestroy.
    if (m_awake) OnDestroy();
}

}  // namespace engine
