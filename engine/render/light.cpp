/*
 * Takes a light's direction from its object's transform, not a stored vector.
 */
#include "engine/render/light.h"

#include "engine/transform.h"

namespace engine {

Vec3 Light::direction() const {
    return transform().forward();
}

}  // namespace engine
