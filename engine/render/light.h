#pragma once
// The sun and the lamps: directional lights shine along the object's forward (+z), point
// lights fade out towards their range.

#include <memory>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

enum class LightType { Directional, Point };

class Light : public Component {
public:
    LightType type = LightType::Point;
    Rgba color = Rgba::White();
    float intensity = 1;
    float range = 10;      // point lights only
    bool shadows = false;  // directional lights only: the sun's shadow map

    // The way a directional light's rays travel.
    Vec3 direction() const;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Light>(*this); }
};

}  // namespace engine
