/*
 * Walks the object trees of the loaded scenes depth first and sorts what is active into one list
 * per kind. Visit fills the lists, the joint bounds and the fallback sun; Gather then settles the
 * settings and the sun. The result holds plain pointers to components it does not own, so it must
 * not outlive them.
 */
#include "engine/render/render_scene.h"

#include "engine/engine.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

namespace {

template <class T>
bool Collect(Component* c, std::vector<T*>& into) {
    auto* t = dynamic_cast<T*>(c);
    if (t) into.push_back(t);
    return t != nullptr;
}

void Visit(GameObject& object, RenderScene& out, Light*& firstDirectional) {
    // Returning here skips the children too, so a whole subtree disappears with its inactive
    // parent.
    if (!object.activeSelf() || object.IsDestroyed()) return;
    for (auto& component : object.components()) {
        Component* c = component.get();
        if (auto* light = dynamic_cast<Light*>(c)) {
            if (!light->isActiveAndEnabled()) continue;
            if (light->type == LightType::Point)
                out.pointLights.push_back(light);
            else if (!firstDirectional)
                firstDirectional = light;
            continue;
        }
        auto* renderer = dynamic_cast<Renderer*>(c);
        if (!renderer || !renderer->isDrawn()) continue;
        if (auto b = renderer->worldBounds()) {
            if (out.bounds)
                out.bounds->Encapsulate(*b);
            else
                out.bounds = b;
        }
        // The || chain stops at the first match, so a component lands in one list at most. A
        // renderer without bounds is still listed.
        Collect(c, out.meshes) || Collect(c, out.sprites) || Collect(c, out.lines) ||
            Collect(c, out.particles);
    }
    for (GameObject* child : object.children()) Visit(*child, out, firstDirectional);
}

}  // namespace

RenderScene RenderScene::Gather(const Engine& engine) {
    RenderScene out;
    Light* firstDirectional = nullptr;
    for (Scene* scene : engine.loadedScenes())
        for (GameObject* root : scene->roots()) Visit(*root, out, firstDirectional);
    const RenderSettings* found = RenderSettings::Find(engine);
    out.settings = found ? found : &RenderSettings::Defaults();
    Light* chosen = out.settings->sun.Get();
    // A chosen sun that is disabled or on an inactive object gives way to the first directional
    // light; with neither, sun stays null.
    out.sun = chosen && chosen->isActiveAndEnabled() ? chosen : firstDirectional;
    return out;
}

}  // namespace engine
