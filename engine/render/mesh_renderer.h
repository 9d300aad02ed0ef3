#pragma once
// Draws a shared mesh with a material.

#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh_, std::shared_ptr<Material> material_)
        : mesh(std::move(mesh_)), sharedMaterial(std::move(material_)) {}
    MeshRenderer(const MeshRenderer& other);

    std::shared_ptr<Mesh> mesh;
    // Shared between renderers; changing it changes all of them.
    std::shared_ptr<Material> sharedMaterial;

    // This renderer's own copy of the material, made on first use, so that tinting one object
    // leaves the others alone.
    Material& material();

    std::optional<Bounds> worldBounds() const override;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<MeshRenderer>(*this);
    }

private:
    bool m_ownsMaterial = false;
};

}  // namespace engine
