#pragma once
// A model made of a few meshes placed relative to each other (a car body and its wheels), and
// how it becomes a small tree of drawn objects.

#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render/bounds.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class GameObject;

struct ModelPart {
    std::string name;
    std::shared_ptr<Mesh> mesh;
    Vec3 position;
    Quat rotation;
    bool emissive = false;  // lamps and lights: drawn unlit, so they glow at night
};

struct Model {
    std::string name;
    std::vector<ModelPart> parts;

    // The parts' bounds in the model's own space.
    Bounds bounds() const;
};

// One child object per part under `parent`, each with a MeshRenderer; lit parts share
// `material` (white keeps the vertex colors), emissive parts share one unlit material.
// Returns the first part's object.
GameObject& AddModel(GameObject& parent, const Model& model,
                     std::shared_ptr<Material> material = nullptr);

}  // namespace engine
