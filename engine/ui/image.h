#pragma once
// Images: a tinted rect, optionally textured (a sprite or a procedural symbol) and partly
// filled, as timers and progress rings are; and raw images showing a texture as it is, such as
// a generated QR code.

#include <memory>

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class FillMethod {
    Horizontal,  // from the left edge
    Vertical,    // from the bottom edge
    Radial360,   // clockwise from twelve o'clock
};

class Image : public Graphic {
public:
    std::shared_ptr<Texture> sprite;  // none: a plain colored rect
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;  // 0..1 of the rect shown
    bool preserveAspect = false;

    float clampedFill() const { return Clamp01(fillAmount); }

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Image>(*this); }
};

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<RawImage>(*this); }
};

}  // namespace engine
