/*
 * Lets renderers share one material until one of them asks for its own. The ownership flag records
 * that the private copy exists, and the copy constructor reads it to decide between sharing and
 * duplicating.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/transform.h"

namespace engine {

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Renderer(other),
      mesh(other.mesh),
      sharedMaterial(other.sharedMaterial),
      m_ownsMaterial(other.m_ownsMaterial) {
    // A copy of an object with its own material gets its own material too.
    if (m_ownsMaterial && sharedMaterial)
        sharedMaterial = std::make_shared<Material>(*sharedMaterial);
}

// The first call replaces sharedMaterial with a copy, or with a new "Default" material when there
// is none. Later calls return that same object, so references stay good while it is kept.
Material& MeshRenderer::material() {
    if (!m_ownsMaterial || !sharedMaterial) {
        sharedMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial)
                                        : std::make_shared<Material>("Default");
        m_ownsMaterial = true;
    }
    return *sharedMaterial;
}

std::optional<Bounds> MeshRenderer::worldBounds() const {
    if (!mesh || mesh->positions.empty()) return std::nullopt;
    return mesh->bounds().Transformed(transform().localToWorld());
}

}  // namespace engine
