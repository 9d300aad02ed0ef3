#pragma once
// Where a frame is seen from: a camera's view and projection for one target size.

#include <optional>

#include "engine/math.h"
#include "engine/render/bounds.h"

namespace engine {
class Camera;
}

namespace tileways::window {

struct FrameView {
    engine::Mat4 view;
    engine::Mat4 projection;
    engine::Mat4 viewProjection;
    engine::Vec3 position;
    engine::Vec3 right;  // world directions of the screen's x and y, for billboards
    engine::Vec3 up;
    int width = 1;
    int height = 1;

    // False only when the box lies wholly outside the view.
    bool Sees(const engine::Bounds& box) const;
};

// The camera's own view and projection, for the screen it was made for.
FrameView ScreenViewOf(const engine::Camera& camera, int width, int height);
// The camera's view with the aspect of a render target it draws into.
FrameView TargetViewOf(const engine::Camera& camera, int width, int height);
// For a scene without a camera: the whole drawn scene, seen from above and behind at an angle.
FrameView OverviewOf(const std::optional<engine::Bounds>& drawn, int width, int height);

}  // namespace tileways::window
