/*
 * Keeps the scene tree linked and turns changes of it into lifecycle calls on the components. A
 * change of activity runs in two passes: the cached flags of the subtree are settled first, then
 * PropagateActive tells the components, so a component that asks about activity sees the new state
 * already. Changes that can alter which components tick, or in what order, are reported with
 * TickListChanged. While the engine is constructing, a component's first wake-up is queued with it
 * instead of run on the spot.
 */
#include "engine/game_object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/engine.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name_) : name(std::move(name_)), m_scene(&scene) {}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const {
    return m_scene->engine();
}

// Works from the top down, as each object combines its own flag with the cached flag of its
// parent, which must be right already. When a parent comes on, a child whose own flag is off stays
// inactive and the walk ends there.
void GameObject::UpdateActiveInHierarchy() {
    const bool active = m_activeSelf && (!m_parent || m_parent->m_activeInHierarchy);
    if (active == m_activeInHierarchy) return;  // and so is every child's
    m_activeInHierarchy = active;
    for (auto& child : m_children) child->UpdateActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    // Under an inactive parent only the flag is stored and no component is told. It takes effect
    // when the parent comes on and its walk reaches this child.
    bool parentActive = !m_parent || m_parent->activeInHierarchy();
    m_activeSelf = active;
    UpdateActiveInHierarchy();
    engine().TickListChanged();
    if (parentActive) PropagateActive(active);
}

void GameObject::PropagateActive(bool becameActive) {
    bool deferAwake = engine().IsConstructing();
    for (auto& c : m_components) {
        if (becameActive) {
            // Only a component that has never been awake waits for the queue; one that was awake
            // before enters again at once, even during construction.
            if (!c->m_awake && deferAwake)
                engine().QueueAwake(*c);
            else
                c->Enter();
        } else {
            c->Leave();
        }
    }
    for (auto& child : m_children)
        if (child->m_activeSelf) child->PropagateActive(becameActive);  // others stay as they were
}

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->m_parent) o = o->m_parent;
    return *o;
}

std::vector<GameObject*> GameObject::children() const {
    std::vector<GameObject*> out;
    out.reserve(m_children.size());
    for (auto& c : m_children) out.push_back(c.get());
    return out;
}

// Gives -1 for an object that is in neither its parent's list nor the scene's roots.
int GameObject::siblingIndex() const {
    if (m_parent) {
        auto& v = m_parent->m_children;
        for (std::size_t i = 0; i < v.size(); ++i)
            if (v[i].get() == this) return static_cast<int>(i);
    }
    auto roots = m_scene->roots();
    auto it = std::find(roots.begin(), roots.end(), this);
    return it == roots.end() ? -1 : static_cast<int>(it - roots.begin());
}

void GameObject::SetSiblingIndex(int index) {
    auto& v = m_parent ? m_parent->m_children : m_scene->m_roots;
    auto it = std::find_if(v.begin(), v.end(), [this](auto& p) { return p.get() == this; });
    if (it == v.end()) return;
    // The list owns the object, so the pointer is moved out first; erasing it in place would
    // destroy the object.
    auto self = std::move(*it);
    v.erase(it);
    // The index counts in the list without this object. Moving A to 2 in A, B, C leaves B, C, and
    // inserting at 2 gives B, C, A. Larger values end up last, negative ones first.
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, std::move(self));
    engine().TickListChanged();  // the hierarchy order is the order of the ticks
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = this; o; o = o->m_parent)
        if (o == &ancestor) return true;
    return false;
}

GameObject* GameObject::FindChild(const std::string& childName) const {
    for (auto& c : m_children)
        if (c->name == childName) return c.get();
    return nullptr;
}

GameObject& GameObject::CreateChild(std::string childName) {
    return m_scene->CreateObject(std::move(childName), this);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == m_parent) return;
    // IsChildOf counts the object itself, so it cannot become its own parent either. The throw
    // comes before anything has changed.
    if (newParent && newParent->IsChildOf(*this))
        throw std::logic_error("SetParent: an object cannot become its own descendant");
    // The world pose and the activity are read while the old parent is still linked; after the
    // relink they could no longer be told.
    Vec3 pos = m_transform.position();
    Quat rot = m_transform.rotation();
    Vec3 scale = m_transform.lossyScale();
    bool wasActive = activeInHierarchy();

    // Owns the object while it is in no list, which keeps the subtree alive between the two
    // parents.
    std::unique_ptr<GameObject> self;
    if (m_parent) {
        auto& v = m_parent->m_children;
        auto it = std::find_if(v.begin(), v.end(), [this](auto& p) { return p.get() == this; });
        self = std::move(*it);
        v.erase(it);
    } else {
        self = m_scene->TakeRoot(*this);
    }
    m_parent = newParent;
    if (newParent) {
        if (&newParent->scene() != m_scene) {
            // The subtree moves into the parent's scene.
            std::vector<GameObject*> stack{this};
            while (!stack.empty()) {
                GameObject* o = stack.back();
                stack.pop_back();
                o->m_scene = newParent->m_scene;
                for (auto& c : o->m_children) stack.push_back(c.get());
            }
        }
        newParent->m_children.push_back(std::move(self));
    } else {
        m_scene->AddRoot(std::move(self));
    }

    if (worldPositionStays) {
        m_transform.SetPosition(pos);
        m_transform.SetRotation(rot);
        Vec3 parentScale = newParent ? newParent->transform().lossyScale() : Vec3::One();
        // World scale 6 under a parent of scale 2 gives local scale 3. On an axis where the
        // parent's scale is 0 the world value is taken as it is, to avoid dividing by zero.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        m_transform.localScale = {div(scale.x, parentScale.x), div(scale.y, parentScale.y),
                                  div(scale.z, parentScale.z)};
    }
    UpdateActiveInHierarchy();
    engine().TickListChanged();
    bool isActive = activeInHierarchy();
    if (wasActive != isActive) {
        // Only this subtree's flags count here; our own flag is unchanged and on.
        PropagateActive(isActive);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // The reference stays good after the move, since only the owning pointer changes hands. The
    // back link to the object is set before Enter can run.
    Component& c = *component;
    c.m_gameObject = this;
    m_components.push_back(std::move(component));
    engine().TickListChanged();
    if (!activeInHierarchy()) return;  // wakes when the object becomes active
    if (engine().IsConstructing())
        engine().QueueAwake(c);
    else
        c.Enter();
}

void GameObject::DestroyNow() {
    for (auto& child : m_children) child->DestroyNow();
    // A component already marked destroyed is skipped, so its end does not run twice. Nothing is
    // freed here; the lists still own their objects.
    for (auto& c : m_components)
        if (!c->m_destroyed) c->RunDestroy();
}

}  // namespace engine
