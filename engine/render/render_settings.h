#pragma once
// A scene's light and air: ambient light, fog, sky colors and which light is the sun. Put one on
// an object of the scene; without one the renderer uses the defaults below.

#include <memory>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render/light.h"
#include "engine/render/material.h"

namespace engine {

class Engine;

enum class FogMode { Linear, Exponential, ExponentialSquared };

// Sky material properties the renderer reads when a scene sets `skybox`.
inline constexpr const char* kSkyTopProperty = "_SkyColor";
inline constexpr const char* kSkyHorizonProperty = "_GroundColor";

class RenderSettings : public Component {
public:
    Rgba ambientColor{0.42f, 0.44f, 0.5f};

    bool fog = false;
    FogMode fogMode = FogMode::Exponential;
    Rgba fogColor{0.72f, 0.78f, 0.85f};
    float fogDensity = 0.004f;  // exponential modes
    float fogStart = 150;       // linear mode, distance from the camera
    float fogEnd = 500;

    Rgba skyColor{0.38f, 0.6f, 0.88f};       // straight up
    Rgba horizonColor{0.78f, 0.86f, 0.94f};  // at the horizon
    // When set, its "_SkyColor" and "_GroundColor" take the place of the two colors above, so
    // the sky can be shared and animated like any material.
    std::shared_ptr<Material> skybox;

    // None: the first drawn directional light.
    Ref<Light> sun;

    Rgba SkyTop() const;
    Rgba SkyHorizon() const;
    // How much of the fog color covers a surface at `distance` from the camera, 0..1.
    float FogAmount(float distance) const;

    // The settings of the first loaded scene that has some (the active scene first).
    static const RenderSettings* Find(const Engine& engine);
    static const RenderSettings& Defaults();

    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<RenderSettings>(*this);
    }
};

}  // namespace engine
