/*
 * Computes where a sprite lies in the world, as exact corners when flat and as a view-independent
 * box when it is a billboard.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/transform.h"

namespace engine {

std::array<Vec3, 4> SpriteRenderer::FlatCorners() const {
    const Transform& t = transform();
    float hx = size.x * 0.5f, hz = size.y * 0.5f;
    return {t.TransformPoint({-hx, 0, -hz}), t.TransformPoint({hx, 0, -hz}),
            t.TransformPoint({hx, 0, hz}), t.TransformPoint({-hx, 0, hz})};
}

std::optional<Bounds> SpriteRenderer::worldBounds() const {
    if (facing == SpriteFacing::Flat) {
        auto corners = FlatCorners();
        Bounds b(corners[0], {});
        for (Vec3 c : corners) b.Encapsulate(c);
        return b;
    }
    // A billboard may turn any way: the box holds it whichever way the camera looks.
    Vec3 scale = transform().lossyScale();
    float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    // Half the diagonal reaches the corners at any rotation: a 3 by 4 sprite has diagonal 5, so at
    // a largest scale of 2 the radius is 5 and the box is 10 wide.
    float radius = Vec2(size.x, size.y).Length() * 0.5f * largest;
    return Bounds(transform().position(), Vec3(radius, radius, radius) * 2.0f);
}

}  // namespace engine
