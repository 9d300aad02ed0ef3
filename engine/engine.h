#pragma once
// The engine: clocks, the frame loop, scenes and their loading, deferred destruction,
// routines and the subsystems (physics, input, rendering, audio) that plug into the frame.
//
// Frame order: work posted from other threads, physics steps (fixed, accumulated; FixedUpdate, then
// each subsystem's step, then routines waiting for a physics step), input, Start for new
// components, Update, routines waiting for time or the next frame, LateUpdate, rendering,
// end-of-frame routines, deferred destroys, then a requested scene load.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/clone_map.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/main_thread_queue.h"
#include "engine/routine_scheduler.h"
#include "engine/scene.h"
#include "engine/template.h"
#include "engine/time.h"

namespace engine {

using SceneBuilder = std::function<void(Scene&)>;

// A plug-in of the frame loop. Every hook is optional.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void FixedStep() {}
    virtual void ProcessInput() {}
    virtual void Render() {}
    virtual void EndFrame() {}
    virtual void SceneUnloading(Scene&) {}
};

// An additive scene load in the background. It holds at 0.9 until activation is allowed.
struct AsyncSceneLoad {
    std::string sceneName;
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time time;
    RoutineScheduler& routines() { return m_routines; }
    // Work handed over by other threads; it runs at the start of the next frame.
    MainThreadQueue mainThread;

    // Scenes ------------------------------------------------------------------------------
    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // Replaces all loaded scenes at the end of the frame.
    void LoadScene(int buildIndex);
    void LoadScene(const std::string& name);
    void ReloadActiveScene();
    // Builds a scene right away, replacing what is loaded; for start-up and tests.
    Scene& LoadSceneNow(int buildIndex);
    Scene& LoadSceneNow(const std::string& name);
    std::shared_ptr<AsyncSceneLoad> LoadSceneAdditiveAsync(const std::string& name);
    std::shared_ptr<AsyncSceneLoad> LoadSceneAdditiveAsync(int buildIndex);
    void UnloadScene(const std::string& name);  // at the end of the frame
    Scene* activeScene() const { return m_active; }
    Scene* GetScene(const std::string& name) const;
    std::vector<Scene*> loadedScenes() const;  // the active scene first, survivors last
    // Raised after a scene was built, with the new scene.
    Event<Scene&> onSceneLoaded;

    // Moves a root object (with its tree) to the scene that survives loads.
    void DontDestroyOnLoad(GameObject& root);

    // Objects --------------------------------------------------------------------------------
    // Destroys at the end of the frame; references read empty afterwards.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Awakening of new components waits while a tree is under construction.
    void BeginConstruction() { ++m_constructionDepth; }
    void EndConstruction();
    bool IsConstructing() const { return m_constructionDepth > 0; }
    GameObject& Clone(const GameObject& original, Scene& scene, GameObject* parent);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        if (!includeInactive) {
            const std::vector<void*>& found = Found<T>();
            return found.empty() ? nullptr : static_cast<T*>(found.front());
        }
        for (Scene* s : loadedScenes())
            if (T* t = s->FindObjectOfType<T>(true)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        if (!includeInactive) {
            for (void* t : Found<T>()) out.push_back(static_cast<T*>(t));
            return out;
        }
        for (Scene* s : loadedScenes())
            for (T* t : s->FindObjectsOfType<T>(true)) out.push_back(t);
        return out;
    }
    GameObject* FindWithTag(const std::string& tag) const;

    // Asks whoever runs the frames to stop after this one (a menu's exit button); the loop
    // reads it.
    void RequestQuit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }

    // Frames ---------------------------------------------------------------------------------
    // One frame of `realSeconds`; game time advances by realSeconds * timeScale.
    void Step(float realSeconds);

    // Subsystems -----------------------------------------------------------------------------
    template <class T, class... Args>
    T& AddSubsystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        m_subsystemIndex[typeid(T)] = s.get();
        m_subsystems.push_back(std::move(s));
        return ref;
    }
    template <class T>
    T* GetSubsystem() const {
        auto it = m_subsystemIndex.find(typeid(T));
        return it == m_subsystemIndex.end() ? nullptr : static_cast<T*>(it->second);
    }

private:
    friend class GameObject;
    friend class Component;
    friend class Scene;

    struct SceneEntry {
        int buildIndex;
        std::string name;
        SceneBuilder builder;
    };
    struct PendingAsync {
        std::shared_ptr<AsyncSceneLoad> load;
        const SceneEntry* entry;
        int frames = 0;
    };

    const SceneEntry& FindEntry(int buildIndex) const;
    const SceneEntry& FindEntry(const std::string& name) const;
    Scene& BuildScene(const SceneEntry& entry, bool additive);
    void UnloadNow(Scene& scene);
    void QueueAwake(Component& component);
    // The components that tick changed (created, woken, enabled, disabled, destroyed, moved in
    // the hierarchy): the list is made again before the next phase.
    void TickListChanged() {
        m_tickListChanged = true;
        ++m_hierarchyGeneration;
    }
    void RebuildTickList();
    // The components of type T on active objects, searched again only after the scenes changed
    // (the same changes as those of the ticking components).
    template <class T>
    const std::vector<void*>& Found() const {
        FoundOfType& found = m_found[typeid(T)];
        if (found.generation != m_hierarchyGeneration) {
            found.generation = m_hierarchyGeneration;
            found.items.clear();
            for (Scene* s : loadedScenes())
                for (T* t : s->FindObjectsOfType<T>(false)) found.items.push_back(t);
        }
        return found.items;
    }
    template <class Fn>
    void ForEachActiveComponent(Fn&& fn);
    void ForEachSubsystem(const std::function<void(Subsystem&)>& fn);
    void PhysicsSteps();
    void ProcessDestroys();
    void ProcessSceneRequests();

    RoutineScheduler m_routines{time};
    std::vector<SceneEntry> m_sceneEntries;
    std::vector<std::unique_ptr<Scene>> m_scenes;  // loaded scenes in load order
    std::unique_ptr<Scene> m_survivors;
    Scene* m_active = nullptr;
    const SceneEntry* m_requestedLoad = nullptr;
    std::vector<std::string> m_requestedUnloads;
    std::vector<PendingAsync> m_asyncLoads;

    bool m_quitRequested = false;
    int m_constructionDepth = 0;
    std::vector<Ref<Component>> m_pendingAwake;
    std::vector<Ref<GameObject>> m_destroyObjects;
    // The enabled, awake components of active objects in hierarchy order, as of the start of
    // the phase that runs; a token reads expired once its component is gone.
    struct Ticking {
        Component* component;
        std::weak_ptr<char> alive;
    };
    std::vector<Ticking> m_ticking;
    bool m_tickListChanged = true;
    struct FoundOfType {
        std::uint64_t generation = 0;
        std::vector<void*> items;
    };
    std::uint64_t m_hierarchyGeneration = 1;
    mutable std::map<std::type_index, FoundOfType> m_found;
    std::vector<Ref<Component>> m_destroyComponents;
    double m_physicsAccumulator = 0;

    std::vector<std::unique_ptr<Subsystem>> m_subsystems;
    std::map<std::type_index, Subsystem*> m_subsystemIndex;
};

template <class T>
T* Component::FindObjectOfType(bool includeInactive) const {
    return engine().FindObjectOfType<T>(includeInactive);
}

}  // namespace engine
