#pragma once
// What a frame draws, collected from every loaded scene in hierarchy order: the list a
// backend walks, and what tests read to see what would be on screen.

#include <optional>
#include <vector>

#include "engine/render/bounds.h"

namespace engine {

class Engine;
class LineRenderer;
class Light;
class MeshRenderer;
class ParticleBurst;
class RenderSettings;
class SpriteRenderer;

struct RenderScene {
    std::vector<MeshRenderer*> meshes;
    std::vector<SpriteRenderer*> sprites;
    std::vector<LineRenderer*> lines;
    std::vector<ParticleBurst*> particles;
    std::vector<Light*> pointLights;  // enabled, on active objects
    Light* sun = nullptr;             // the settings' sun, else the first directional light
    const RenderSettings* settings = nullptr;  // never null: the defaults when no scene has any
    std::optional<Bounds> bounds;              // of everything drawn

    static RenderScene Gather(const Engine& engine);
};

}  // namespace engine
