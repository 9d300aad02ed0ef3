#pragma once
// The interfaces of components that take pointer events, and how an event finds them: on the
// object hit or, when it has none of that kind, on its nearest ancestor that has one. Every
// enabled component of that object implementing the interface receives the event.

#include <vector>

#include "engine/game_object.h"
#include "engine/input/pointer_event_data.h"

namespace engine {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& eventData) = 0;
};
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(const PointerEventData& eventData) = 0;
};

template <class Handler>
bool HasEventHandler(const GameObject& object) {
    for (Handler* h : object.GetComponents<Handler>())
        if (dynamic_cast<Component*>(h)->isActiveAndEnabled()) return true;
    return false;
}

// The object itself or its nearest ancestor with an enabled Handler.
template <class Handler>
GameObject* FindEventHandler(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent())
        if (HasEventHandler<Handler>(*o)) return o;
    return nullptr;
}

// Calls `method` on every enabled Handler of `object`; tells whether there was one.
template <class Handler>
bool ExecuteEvent(GameObject* object, void (Handler::*method)(const PointerEventData&),
                  const PointerEventData& eventData) {
    if (!object) return false;
    std::vector<Ref<Component>> targets;  // a handler may add components to the object
    for (Handler* h : object->GetComponents<Handler>())
        targets.emplace_back(dynamic_cast<Component*>(h));
    bool any = false;
    for (auto& ref : targets) {
        Component* c = ref.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        (dynamic_cast<Handler*>(c)->*method)(eventData);
        any = true;
    }
    return any;
}

// Sends the event to the object's nearest handler up the tree; returns the object that took it.
template <class Handler>
GameObject* ExecuteHierarchy(GameObject* object, void (Handler::*method)(const PointerEventData&),
                             const PointerEventData& eventData) {
    GameObject* target = FindEventHandler<Handler>(object);
    ExecuteEvent(target, method, eventData);
    return target;
}

}  // namespace engine
