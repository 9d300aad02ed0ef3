#pragma once
// Base class of all behaviour in a scene. See docs/engine.md for the lifecycle.

#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"
#include "engine/routine_scheduler.h"

namespace engine {

class CloneMap;
class Engine;
class GameObject;
class Scene;
class Transform;
struct Time;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);  // copies settings; the copy is not attached yet
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;
    const Time& time() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool IsAwake() const { return m_awake; }
    bool IsStarted() const { return m_started; }

    // Routines run until they end, are stopped, or the object is deactivated or destroyed;
    // disabling the component does not stop them.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;

    // Copies this component for a cloned object tree; components that are never cloned need
    // not override it.
    virtual std::unique_ptr<Component> Clone() const;
    // Points references into the original tree at the clone's objects.
    virtual void RemapReferences(const CloneMap&) {}

protected:
    // Lifecycle, in this order. Awake: the component exists and its object is active (fields set
    // by the scene or template are in place). Start: once, before the first Update.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;

    void RunAwake();
    void RunStart();
    void RunDestroy();
    void Enter();  // object became active in hierarchy
    void Leave();  // object became inactive in hierarchy

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awake = false;
    bool m_started = false;
    bool m_onEnableCalled = false;
    bool m_destroyed = false;
};

}  // namespace engine
