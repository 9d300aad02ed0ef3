/*
 * Draws a look once at start: one shared material for the mesh, skipped when the list is empty,
 * and a show-or-hide choice for each optional part.
 */
#include "board/template_randomizer.h"

void TemplateRandomizer::Start() {
    if (!materials.empty()) {
        const auto& chosen = materials[randomizer.Next(static_cast<int>(materials.size()))];
        if (mesh) mesh->sharedMaterial = chosen;
    }
    // Next(2) gives 0 or 1, so each part is drawn separately.
    for (auto& prop : props)
        if (prop) prop->SetActive(randomizer.Next(2) > 0);
}

void TemplateRandomizer::RemapReferences(const engine::CloneMap& map) {
    map.Remap(mesh);
    for (auto& prop : props) map.Remap(prop);
}

std::unique_ptr<engine::Component> TemplateRandomizer::Clone() const {
    auto copy = std::make_unique<TemplateRandomizer>(*this);
    copy->randomizer = engine::Random();
    return copy;
}
