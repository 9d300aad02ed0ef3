#pragma once
// Templates build object trees: either a factory that fills a fresh root object, or a live
// object whose tree is cloned. Components of the new tree wake up once it is complete, so
// fields set by the factory are in place when they do.

#include <functional>
#include <string>

#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class GameObject;
class Scene;

class Template {
public:
    using Factory = std::function<void(GameObject& root)>;

    Template() = default;
    Template(std::string name, Factory factory)
        : m_name(std::move(name)), m_factory(std::move(factory)) {}
    static Template Of(GameObject& liveObject);

    bool empty() const { return !m_factory && !m_source; }
    explicit operator bool() const { return !empty(); }
    const std::string& name() const { return m_name; }

    // A new tree under `parent` (a scene root when null) at the given world pose.
    GameObject& Instantiate(Scene& scene, GameObject* parent, Vec3 position = {},
                            Quat rotation = {}) const;
    GameObject& Instantiate(GameObject& parent) const;  // at the parent's pose

private:
    std::string m_name;
    Factory m_factory;
    Ref<GameObject> m_source;
};

}  // namespace engine
