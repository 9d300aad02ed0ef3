#pragma once
// Varies the look of one prop: a material out of a few, and each optional part shown or not.

#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/random.h"
#include "engine/render/mesh_renderer.h"

class TemplateRandomizer : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> mesh;
    std::vector<std::shared_ptr<engine::Material>> materials;
    std::vector<engine::Ref<engine::GameObject>> props;

    // A copy draws from a source of its own, so clones do not all look alike.
    std::unique_ptr<engine::Component> Clone() const override;
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Start() override;

    engine::Random randomizer;
};
