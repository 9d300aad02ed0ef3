/*
 * Remembers a lamp's full brightness on waking and scales from it each time, so repeated dimming
 * does not build on values already dimmed.
 */
#include "paths/light_source.h"

namespace {

// Below this a lamp counts as off.
constexpr float kOffThreshold = 0.01f;

}  // namespace

void LightSource::Awake() {
    if (lightSource) origIntensity = lightSource->intensity;
    if (particles) particleMat = particles->material;
    if (particleMat)
        origParticleIntensity =
            particleMat->GetColor(engine::kTintProperty, engine::Rgba::White()).a;
}

void LightSource::SetNightIntensity(float delta) {
    // At a delta of exactly 0.01 the object is hidden, while the light still gets 1% of its
    // intensity.
    if (parent) parent->SetActive(delta > kOffThreshold);
    if (lightSource) lightSource->intensity = origIntensity * delta;
    if (particleMat) {
        engine::Rgba tint = particleMat->GetColor(engine::kTintProperty, engine::Rgba::White());
        // Only the alpha changes; the tint's colour is kept.
        tint.a = origParticleIntensity * delta;
        particleMat->SetColor(engine::kTintProperty, tint);
    }
}

void LightSource::RemapReferences(const engine::CloneMap& map) {
    map.Remap(lightSource);
    map.Remap(particles);
    map.Remap(parent);
}
