#pragma once
// A lamp of the night lighting: a light, a glow of particles and an object switched with them,
// each optional. The night mode dims them all together.

#include <memory>

#include "engine/engine.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/particle_burst.h"

class LightSource : public engine::Component {
public:
    int litRadius = 2;  // cells around the lamp that count as lit
    engine::Ref<engine::Light> lightSource;
    engine::Ref<engine::ParticleBurst> particles;
    engine::Ref<engine::GameObject> parent;  // shown only while the lamp shines

    // 0 is day (off), 1 full night.
    void SetNightIntensity(float delta);

    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<LightSource>(*this);
    }
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    std::shared_ptr<engine::Material> particleMat;
    float origIntensity = 0;
    float origParticleIntensity = 1;
};
