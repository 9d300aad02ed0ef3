#pragma once
// A loaded scene: its root objects in order, and lookups over them.

#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"

namespace engine {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_name; }
    int buildIndex() const { return m_buildIndex; }
    Engine& engine() const { return m_engine; }
    bool isLoaded() const { return m_loaded; }

    // A new active object, a root of this scene or a child of `parent`.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    std::vector<GameObject*> roots() const;

    // Depth first over the roots in order; inactive and destroyed objects are skipped unless asked.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& r : m_roots)
            if (!r->m_destroyRequested)
                if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& r : m_roots)
            if (!r->m_destroyRequested)
                for (T* t : r->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }
    GameObject* FindByName(const std::string& name) const;  // active objects only
    GameObject* FindWithTag(const std::string& tag) const;  // active objects only
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;

private:
    friend class Engine;
    friend class GameObject;

    std::unique_ptr<GameObject> TakeRoot(GameObject& root);
    void AddRoot(std::unique_ptr<GameObject> root, int index = -1);

    Engine& m_engine;
    std::string m_name;
    int m_buildIndex;
    bool m_loaded = true;
    std::vector<std::unique_ptr<GameObject>> m_roots;
};

}  // namespace engine
