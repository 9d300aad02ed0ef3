/*
 * Answers what color the sky has and how thick the fog is, and supplies settings for scenes
 * without any. Sky colors come from the skybox material where it defines them, else from the plain
 * fields.
 */
#include "engine/render/render_settings.h"

#include <cmath>

#include "engine/engine.h"

namespace engine {

Rgba RenderSettings::SkyTop() const {
    return skybox ? skybox->GetColor(kSkyTopProperty, skyColor) : skyColor;
}

Rgba RenderSettings::SkyHorizon() const {
    return skybox ? skybox->GetColor(kSkyHorizonProperty, horizonColor) : horizonColor;
}

float RenderSettings::FogAmount(float distance) const {
    if (!fog) return 0;
    switch (fogMode) {
        case FogMode::Linear:
            // With 150 and 500, a distance of 325 gives 175 / 350 = 0.5. An end at or before the
            // start means full fog everywhere and avoids dividing by zero.
            return fogEnd > fogStart ? Clamp01((distance - fogStart) / (fogEnd - fogStart)) : 1;
        case FogMode::Exponential:
            return 1 - std::exp(-fogDensity * distance);
        case FogMode::ExponentialSquared:
            return 1 - std::exp(-(fogDensity * distance) * (fogDensity * distance));
    }
    return 0;
}

const RenderSettings* RenderSettings::Find(const Engine& engine) {
    return engine.FindObjectOfType<RenderSettings>();
}

const RenderSettings& RenderSettings::Defaults() {
    // Built on the first call and kept until the program ends, so pointers to it stay valid
    // between frames.
    static const RenderSettings defaults;
    return defaults;
}

}  // namespace engine
