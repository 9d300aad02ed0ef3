#pragma once
// A textured quad: lying flat on the board (markers, symbols) or turned to face the camera.

#include <array>
#include <memory>

#include "engine/math.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

enum class SpriteFacing {
    Flat,       // in the object's local x-z plane, facing its +y
    Billboard,  // centred on the object, always facing the camera
};

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() { castShadows = false; }

    std::shared_ptr<Texture> sprite;  // none: a plain quad of `color`
    Rgba color = Rgba::White();
    Vec2 size{1, 1};  // world units before the object's scale: x, then z (flat) or y (billboard)
    SpriteFacing facing = SpriteFacing::Flat;
    int sortingOrder = 0;  // flat sprites on one spot: the higher one is drawn on top

    // The four world corners of a flat sprite, counter-clockwise seen from above.
    std::array<Vec3, 4> FlatCorners() const;
    std::optional<Bounds> worldBounds() const override;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<SpriteRenderer>(*this);
    }
};

}  // namespace engine
