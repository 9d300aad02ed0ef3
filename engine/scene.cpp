/*
 * Owns trees of game objects through their roots and searches them. New objects go into their
 * parent's child list or into m_roots, and the pointers and references handed out own nothing.
 * Searches by name and tag walk the roots in order and depth first, a parent before its children.
 * TakeRoot and AddRoot pass ownership of a whole tree out and in, and report the change to the
 * engine.
 */
#include "engine/scene.h"

#include <algorithm>

#include "engine/engine.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : m_engine(engine), m_name(std::move(name)), m_buildIndex(buildIndex) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    // The parent's scene wins: a child is created where its parent lives, whichever scene was
    // asked.
    if (parent && &parent->scene() != this)
        return parent->scene().CreateObject(std::move(name), parent);
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    if (parent) {
        ref.m_parent = parent;
        // A child of an inactive parent starts out inactive in the hierarchy.
        ref.m_activeInHierarchy = parent->m_activeInHierarchy;
        parent->m_children.push_back(std::move(object));
    } else {
        m_roots.push_back(std::move(object));
    }
    return ref;
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (auto& r : m_roots) out.push_back(r.get());
    return out;
}

namespace {
template <class Pred>
GameObject* FindFirst(GameObject& o, const Pred& pred) {
    // Cuts off the whole subtree, so children of an inactive or destroyed object are not visited.
    if (!o.activeInHierarchy() || o.IsDestroyed()) return nullptr;
    if (pred(o)) return &o;
    for (GameObject* c : o.children())
        if (GameObject* hit = FindFirst(*c, pred)) return hit;
    return nullptr;
}
template <class Pred>
void FindAll(GameObject& o, const Pred& pred, std::vector<GameObject*>& out) {
    if (!o.activeInHierarchy() || o.IsDestroyed()) return;
    if (pred(o)) out.push_back(&o);
    for (GameObject* c : o.children()) FindAll(*c, pred, out);
}
}  // namespace

// With duplicate names, the first in depth-first order is returned.
GameObject* Scene::FindByName(const std::string& name) const {
    for (auto& r : m_roots)
        if (GameObject* o = FindFirst(*r, [&](GameObject& g) { return g.name == name; })) return o;
    return nullptr;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
    for (auto& r : m_roots)
        if (GameObject* o = FindFirst(*r, [&](GameObject& g) { return g.tag == tag; })) return o;
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& r : m_roots)
        FindAll(
            *r, [&](GameObject& g) { return g.tag == tag; }, out);
    return out;
}

// The caller gets ownership; null means the object is not a root here, and then nothing changes.
std::unique_ptr<GameObject> Scene::TakeRoot(GameObject& root) {
    auto it =
        std::find_if(m_roots.begin(), m_roots.end(), [&](auto& p) { return p.get() == &root; });
    if (it == m_roots.end()) return nullptr;
    auto out = std::move(*it);
    m_roots.erase(it);
    m_engine.TickListChanged();
    return out;
}

// Only stores the tree; the object's own parent field is not touched. With three roots, an index
// from 0 to 3 inserts at that place, while -1 or 4 appends.
void Scene::AddRoot(std::unique_ptr<GameObject> root, int index) {
    m_engine.TickListChanged();
    if (index < 0 || index > static_cast<int>(m_roots.size()))
        m_roots.push_back(std::move(root));
    else
        m_roots.insert(m_roots.begin() + index, std::move(root));
}

}  // namespace engine
