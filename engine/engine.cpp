/*
 * Runs the frame loop and owns the scenes. Step advances the clocks, then walks a cached list of
 * ticking components once per phase; TickListChanged marks that list stale and also moves the
 * generation that type lookups compare against. Destroy and the scene requests only queue work,
 * which Step carries out after rendering, destroys first and scene changes last. While a tree is
 * under construction its queued components stay asleep, and the outermost EndConstruction wakes
 * them.
 */
#include "engine/engine.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
constexpr const char* kSurvivorScene = "DontDestroyOnLoad";
}

Engine::Engine() : m_survivors(std::make_unique<Scene>(*this, kSurvivorScene, -1)) {}

Engine::~Engine() {
    // All scenes are unloaded before any Scene is freed, so an OnDestroy that walks loadedScenes()
    // still finds valid pointers.
    for (auto& s : m_scenes) UnloadNow(*s);
    UnloadNow(*m_survivors);
    m_scenes.clear();
    m_survivors.reset();
}

// Scenes ------------------------------------------------------------------------------------

void Engine::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    // Registering a build index again replaces its entry. Pending loads point into this vector and
    // are dropped below, so register scenes before requesting loads.
    std::erase_if(m_sceneEntries, [&](const SceneEntry& e) { return e.buildIndex == buildIndex; });
    m_sceneEntries.push_back({buildIndex, std::move(name), std::move(builder)});
    m_requestedLoad = nullptr;  // entries may have moved
    m_asyncLoads.clear();
}

bool Engine::HasScene(const std::string& name) const {
    return std::any_of(m_sceneEntries.begin(), m_sceneEntries.end(),
                       [&](const SceneEntry& e) { return e.name == name; });
}

const Engine::SceneEntry& Engine::FindEntry(int buildIndex) const {
    for (auto& e : m_sceneEntries)
        if (e.buildIndex == buildIndex) return e;
    throw std::out_of_range("no scene with build index " + std::to_string(buildIndex));
}

const Engine::SceneEntry& Engine::FindEntry(const std::string& name) const {
    for (auto& e : m_sceneEntries)
        if (e.name == name) return e;
    throw std::out_of_range("no scene named " + name);
}

void Engine::LoadScene(int buildIndex) {
    // An unknown index throws here, at the call, and not at the end of the frame. A second request
    // in the same frame replaces the first.
    m_requestedLoad = &FindEntry(buildIndex);
}
void Engine::LoadScene(const std::string& name) {
    m_requestedLoad = &FindEntry(name);
}

void Engine::ReloadActiveScene() {
    if (!m_active) throw std::logic_error("no active scene to reload");
    LoadScene(m_active->buildIndex());
}

Scene& Engine::LoadSceneNow(int buildIndex) {
    return BuildScene(FindEntry(buildIndex), false);
}
Scene& Engine::LoadSceneNow(const std::string& name) {
    return BuildScene(FindEntry(name), false);
}

std::shared_ptr<AsyncSceneLoad> Engine::LoadSceneAdditiveAsync(const std::string& name) {
    auto load = std::make_shared<AsyncSceneLoad>();
    load->sceneName = name;
    m_asyncLoads.push_back({load, &FindEntry(name)});
    return load;
}

std::shared_ptr<AsyncSceneLoad> Engine::LoadSceneAdditiveAsync(int buildIndex) {
    return LoadSceneAdditiveAsync(FindEntry(buildIndex).name);
}

void Engine::UnloadScene(const std::string& name) {
    // The name is not checked: one that matches no loaded scene by the end of the frame is
    // skipped.
    m_requestedUnloads.push_back(name);
}

Scene* Engine::GetScene(const std::string& name) const {
    for (auto& s : m_scenes)
        if (s->name() == name) return s.get();
    // The survivor scene is not in m_scenes, so it is answered for separately.
    return name == kSurvivorScene ? m_survivors.get() : nullptr;
}

std::vector<Scene*> Engine::loadedScenes() const {
    std::vector<Scene*> out;
    if (m_active) out.push_back(m_active);
    for (auto& s : m_scenes)
        if (s.get() != m_active) out.push_back(s.get());
    out.push_back(m_survivors.get());
    return out;
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    // Works from the root, so passing a child moves the whole tree it belongs to.
    GameObject& root = object.root();
    if (&root.scene() == m_survivors.get()) return;
    auto owned = root.scene().TakeRoot(root);
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Each object holds its own scene pointer, so the whole tree is rewritten, not just the
        // root.
        o->m_scene = m_survivors.get();
        for (auto& c : o->m_children) stack.push_back(c.get());
    }
    m_survivors->AddRoot(std::move(owned));
}

Scene& Engine::BuildScene(const SceneEntry& entry, bool additive) {
    // A full load ends every scene but the survivors before the new one is built, so the two never
    // overlap.
    if (!additive) {
        for (auto& s : m_scenes) UnloadNow(*s);
        m_scenes.clear();
        m_active = nullptr;
    }
    m_scenes.push_back(std::make_unique<Scene>(*this, entry.name, entry.buildIndex));
    Scene& scene = *m_scenes.back();
    // Set before the builder runs, so that code it calls already sees the new scene as active.
    if (!additive) m_active = &scene;
    TickListChanged();
    BeginConstruction();
    try {
        entry.builder(scene);
    } catch (...) {
        // The depth must drop on failure too, or components created later would never wake.
        EndConstruction();
        throw;
    }
    EndConstruction();
    onSceneLoaded.Raise(scene);
    return scene;
}

void Engine::UnloadNow(Scene& scene) {
    // Subsystems hear of the unload first, while the scene's objects still exist.
    ForEachSubsystem([&](Subsystem& sub) { sub.SceneUnloading(scene); });
    for (auto& root : scene.m_roots) root->DestroyNow();
    scene.m_loaded = false;
    scene.m_roots.clear();
    TickListChanged();
}

// Objects -----------------------------------------------------------------------------------

void Engine::Destroy(GameObject& object) {
    // Keeps an object from being queued twice when several callers destroy it in one frame.
    if (object.m_destroyRequested) return;
    object.m_destroyRequested = true;
    TickListChanged();  // a root going is no longer found
    m_destroyObjects.emplace_back(&object);
}

void Engine::Destroy(Component& component) {
    if (component.m_destroyed) return;
    component.m_destroyed = true;  // no longer found; its end runs with the frame's end
    TickListChanged();
    m_destroyComponents.emplace_back(&component);
}

void Engine::QueueAwake(Component& component) {
    m_pendingAwake.emplace_back(&component);
}

void Engine::EndConstruction() {
    // Constructions nest: a Clone inside a scene builder raises the depth to 2, its end brings it
    // back to 1 and wakes nothing, and the builder's end reaches 0 and wakes both trees.
    if (--m_constructionDepth > 0) return;
    // Awake may add components or build more trees; those wake as they come.
    std::vector<Ref<Component>> pending;
    pending.swap(m_pendingAwake);
    for (auto& ref : pending) {
        Component* c = ref.Get();
        // Components on inactive objects leave the queue asleep; Enter wakes them once their
        // object becomes active.
        if (c && !c->m_awake && c->m_gameObject->activeInHierarchy()) c->Enter();
    }
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
    for (Scene* s : loadedScenes())
        if (GameObject* o = s->FindWithTag(tag)) return o;
    return nullptr;
}

GameObject& Engine::Clone(const GameObject& original, Scene& scene, GameObject* parent) {
    // Cloning takes two passes. The first copies objects and components and records each pair in
    // the map; the second remaps references, which has to wait because a component may refer to an
    // object copied after it. Both finish before EndConstruction, so when this is the outermost
    // construction, Awake sees references into the copy.
    CloneMap map;
    std::vector<Component*> copies;
    BeginConstruction();
    std::function<GameObject&(const GameObject&, GameObject*)> copyTree =
        [&](const GameObject& from, GameObject* under) -> GameObject& {
        GameObject& to = scene.CreateObject(from.name, under);
        to.tag = from.tag;
        to.layer = from.layer;
        to.m_activeSelf = from.m_activeSelf;
        to.UpdateActiveInHierarchy();
        to.transform().localPosition = from.transform().localPosition;
        to.transform().localRotation = from.transform().localRotation;
        to.transform().localScale = from.transform().localScale;
        map.Add(&from, &to);
        for (auto& c : from.m_components) {
            // Components and children already marked for destruction are left out of the copy.
            if (c->m_destroyed) continue;
            std::unique_ptr<Component> copy = c->Clone();
            map.Add(c.get(), copy.get());
            copies.push_back(copy.get());
            to.Attach(std::move(copy));
        }
        for (auto& child : from.m_children)
            if (!child->m_destroyRequested) copyTree(*child, &to);
        return to;
    };
    GameObject* root = nullptr;
    try {
        root = &copyTree(original, parent);
        for (Component* c : copies) c->RemapReferences(map);
    } catch (...) {
        EndConstruction();
        throw;
    }
    EndConstruction();
    return *root;
}

// Frames ------------------------------------------------------------------------------------

void Engine::ForEachSubsystem(const std::function<void(Subsystem&)>& fn) {
    // By index: a subsystem may add another on first use; the new one joins at once.
    for (std::size_t i = 0; i < m_subsystems.size(); ++i) fn(*m_subsystems[i]);
}

void Engine::RebuildTickList() {
    m_tickListChanged = false;
    m_ticking.clear();  // keeps its room: a steady frame allocates nothing
    auto collect = [this](auto& self, GameObject& o) -> void {
        // An inactive object hides its whole subtree, so its children are not visited.
        if (!o.m_activeSelf) return;
        for (auto& c : o.m_components)
            if (c->m_enabled && c->m_awake && !c->m_destroyed)
                m_ticking.push_back({c.get(), c->AliveToken()});
        for (auto& child : o.m_children) self(self, *child);
    };
    for (Scene* s : loadedScenes())
        for (auto& root : s->m_roots) collect(collect, *root);
}

template <class Fn>
void Engine::ForEachActiveComponent(Fn&& fn) {
    // The list as the phase begins is its snapshot: what a callback creates runs from the next
    // phase on, and the list is only made again then.
    if (m_tickListChanged) RebuildTickList();
    const std::size_t count = m_ticking.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Ticking& t = m_ticking[i];
        // An earlier callback in this phase may have freed, disabled or destroyed this component.
        // The token has to be checked before the pointer is used.
        if (t.alive.expired()) continue;
        Component& c = *t.component;
        if (c.isActiveAndEnabled() && !c.m_destroyed) fn(c);
    }
}

void Engine::PhysicsSteps() {
    // Leftover time carries over: with a fixed step of 0.02 s and an empty accumulator, a 0.05 s
    // frame runs two steps and keeps 0.01 s for the next frame.
    m_physicsAccumulator += time.deltaTime;
    int steps = 0;
    while (m_physicsAccumulator >= time.fixedDeltaTime && steps < time.maxPhysicsStepsPerFrame) {
        m_physicsAccumulator -= time.fixedDeltaTime;
        ++steps;
        time.fixedTime += time.fixedDeltaTime;
        ForEachActiveComponent([](Component& c) { c.FixedUpdate(); });
        ForEachSubsystem([](Subsystem& sub) { sub.FixedStep(); });
        ++time.physicsStepCount;
        m_routines.Resume(RoutineScheduler::Phase::PhysicsStep);
    }
    // Reaching the cap drops the remaining time, so one slow frame does not burden the following
    // ones with catch-up steps.
    if (steps == time.maxPhysicsStepsPerFrame) m_physicsAccumulator = 0;
}

void Engine::Step(float realSeconds) {
    time.unscaledDeltaTime = realSeconds;
    // At a timeScale of 0 game time stands still and no physics time is gained, but Update and
    // rendering still run.
    time.deltaTime = realSeconds * time.timeScale;
    time.time += time.deltaTime;
    time.realtimeSinceStartup += realSeconds;
    ++time.frameCount;

    mainThread.RunPending();
    PhysicsSteps();
    ForEachSubsystem([](Subsystem& sub) { sub.ProcessInput(); });
    ForEachActiveComponent([](Component& c) {
        if (!c.m_started) c.RunStart();
    });
    ForEachActiveComponent([](Component& c) {
        // A component created during the Start pass is on this phase's list without having
        // started; the check holds back its Update until the next frame's Start pass.
        if (c.m_started) c.Update();
    });
    m_routines.Resume(RoutineScheduler::Phase::Update);
    ForEachActiveComponent([](Component& c) {
        if (c.m_started) c.LateUpdate();
    });
    ForEachSubsystem([](Subsystem& sub) { sub.Render(); });
    m_routines.Resume(RoutineScheduler::Phase::EndOfFrame);
    ProcessDestroys();
    ForEachSubsystem([](Subsystem& sub) { sub.EndFrame(); });
    ProcessSceneRequests();
}

void Engine::ProcessDestroys() {
    // OnDestroy may request more destroys. They land in the emptied member lists, not the ones
    // being walked, and the loop handles them in the same frame.
    while (!m_destroyObjects.empty() || !m_destroyComponents.empty()) {
        // Components go before objects, so that the object owning each one is still there to
        // remove it from.
        auto components = std::move(m_destroyComponents);
        m_destroyComponents.clear();
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c) continue;
            c->m_destroyed = false;  // let its end run once
            c->RunDestroy();
            auto& list = c->m_gameObject->m_components;
            std::erase_if(list, [c](auto& p) { return p.get() == c; });
        }
        auto objects = std::move(m_destroyObjects);
        m_destroyObjects.clear();
        for (auto& ref : objects) {
            GameObject* o = ref.Get();
            if (!o) continue;  // went with a destroyed ancestor
            o->DestroyNow();
            if (o->m_parent) {
                auto& v = o->m_parent->m_children;
                std::erase_if(v, [o](auto& p) { return p.get() == o; });
            } else {
                o->m_scene->TakeRoot(*o);
            }
        }
    }
}

void Engine::ProcessSceneRequests() {
    // The list is taken out first, so unloads requested by callbacks during this pass wait for the
    // next frame.
    for (const std::string& name : std::exchange(m_requestedUnloads, {})) {
        auto it = std::find_if(m_scenes.begin(), m_scenes.end(),
                               [&](auto& s) { return s->name() == name; });
        if (it == m_scenes.end()) continue;
        UnloadNow(**it);
        if (m_active == it->get()) m_active = nullptr;
        m_scenes.erase(it);
        // When the active scene goes, the one loaded longest takes its place.
        if (!m_active && !m_scenes.empty()) m_active = m_scenes.front().get();
        TickListChanged();
    }

    // Cleared before building, so a load requested by the builder or an Awake is kept for the next
    // frame.
    if (const SceneEntry* entry = std::exchange(m_requestedLoad, nullptr)) {
        m_asyncLoads.clear();  // a full load replaces whatever was coming in the background
        BuildScene(*entry, false);
        return;
    }

    for (auto it = m_asyncLoads.begin(); it != m_asyncLoads.end();) {
        AsyncSceneLoad& load = *it->load;
        ++it->frames;
        // Progress counts frames, not work: it reads 0.3, 0.6, then 0.9, so the scene is built on
        // the third pass at the earliest. It stays at 0.9 while activation is withheld.
        load.progress = std::min(0.9f, 0.3f * static_cast<float>(it->frames));
        if (load.progress >= 0.9f && load.allowSceneActivation) {
            const SceneEntry* entry = it->entry;
            // Keeps the handle alive past the erase, as it is written to after the build and the
            // caller may have let go of its own.
            auto keep = it->load;
            it = m_asyncLoads.erase(it);
            BuildScene(*entry, true);
            keep->progress = 1;
            keep->isDone = true;
        } else {
            ++it;
        }
    }
}

}  // namespace engine
