/*
 * Builds a tree in one of two ways: by cloning the live source when there is one, or else by
 * running the factory on a new root. Either way the root ends up under the given parent.
 */
#include "engine/template.h"

#include <stdexcept>

#include "engine/engine.h"

namespace engine {

Template Template::Of(GameObject& liveObject) {
    Template t;
    // The name is copied now, but the object is cloned only at Instantiate.
    t.m_name = liveObject.name;
    t.m_source.Reset(&liveObject);
    return t;
}

GameObject& Template::Instantiate(Scene& scene, GameObject* parent, Vec3 position,
                                  Quat rotation) const {
    Engine& engine = scene.engine();
    if (m_source) {
        GameObject& copy = engine.Clone(*m_source, scene, parent);
        copy.transform().SetPosition(position);
        copy.transform().SetRotation(rotation);
        return copy;
    }
    if (!m_factory) throw std::logic_error("Instantiate: empty template " + m_name);
    // Has to be matched by EndConstruction on both ways out, so the catch block calls it too
    // before rethrowing.
    engine.BeginConstruction();
    GameObject* root = nullptr;
    try {
        root = &scene.CreateObject(m_name, parent);
        // Posed before the factory runs, so the factory can read the root's world pose.
        root->transform().SetPosition(position);
        root->transform().SetRotation(rotation);
        m_factory(*root);
    } catch (...) {
        engine.EndConstruction();
        throw;
    }
    engine.EndConstruction();
    return *root;
}

GameObject& Template::Instantiate(GameObject& parent) const {
    return Instantiate(parent.scene(), &parent, parent.transform().position(),
                       parent.transform().rotation());
}

}  // namespace engine
