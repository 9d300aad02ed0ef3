/*
 * Measures a model by merging its parts' placed boxes, and turns it into child objects that carry
 * the parts' meshes and local placement.
 */
#include "engine/assets/model.h"

#include <stdexcept>

#include "engine/game_object.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

Bounds Model::bounds() const {
    // Stays empty until the first mesh, so a default box is never merged in; it is returned only
    // when no part has a mesh.
    std::optional<Bounds> total;
    for (const ModelPart& part : parts) {
        if (!part.mesh) continue;
        Bounds b =
            part.mesh->bounds().Transformed(Mat4::TRS(part.position, part.rotation, Vec3::One()));
        if (total)
            total->Encapsulate(b);
        else
            total = b;
    }
    return total.value_or(Bounds{});
}

GameObject& AddModel(GameObject& parent, const Model& model, std::shared_ptr<Material> material) {
    // The function returns a reference to the first child, so there must be one.
    if (model.parts.empty()) throw std::invalid_argument("model has no parts: " + model.name);
    if (!material) material = std::make_shared<Material>(model.name);
    auto glow = std::make_shared<Material>(model.name + " lights", MaterialKind::Unlit);
    GameObject* first = nullptr;
    for (const ModelPart& part : model.parts) {
        GameObject& child = parent.CreateChild(part.name);
        child.transform().localPosition = part.position;
        child.transform().localRotation = part.rotation;
        auto& renderer =
            child.AddComponent<MeshRenderer>(part.mesh, part.emissive ? glow : material);
        // Glowing parts cast no shadow.
        renderer.castShadows = !part.emissive;
        if (!first) first = &child;
    }
    return *first;
}

}  // namespace engine
