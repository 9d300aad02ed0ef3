#pragma once
// Put beside a Camera to have it render into a texture instead of the screen (board pictures,
// a second view); the backend reads it back through FrameCapture or shows it in the UI.

#include <memory>
#include <optional>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/render/texture.h"

namespace engine {

class CameraTarget : public Component {
public:
    std::shared_ptr<RenderTexture> texture;
    // None: the scene's sky behind everything.
    std::optional<Rgba> background;

    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<CameraTarget>(*this);
    }
};

}  // namespace engine
