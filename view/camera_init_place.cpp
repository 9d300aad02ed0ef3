#include "view/camera_init_place.h"

#include <cmath>

#include "engine/render/render_bounds.h"
#include "engine/transform.h"

namespace {

// Below this the view runs along the board's depth axis.
constexpr float kMinSine = 1e-4f;

}  // namespace

void CameraInitPlace::Start() {
    if (!cam) cam = engine::Camera::main(engine());
    if (PuzzleGameHandler* round = EnsureHandler(*this))
        round->onGameBeforeStart().Add(this, [this] { PlaceCameraBeforeStart(); });
    PlaceCameraToCoverScene();
}

std::optional<engine::Bounds> CameraInitPlace::BoardBounds() const {
    std::optional<engine::Bounds> box;
    if (const engine::GameObject* root = sceneRoot.Get()) box = engine::RenderBounds(*root);
    const engine::GameObject* props = propRoot.Get();
    if (props && !props->children().empty()) {
        if (std::optional<engine::Bounds> more = engine::RenderBounds(*props)) {
            if (box)
                box->Encapsulate(*more);
            else
                box = more;
        }
    }
    return box;
}

void CameraInitPlace::PlaceCameraToCoverScene() {
    engine::Camera* camera = cam.Get();
    std::optional<engine::Bounds> box = BoardBounds();
    if (!camera || !box) return;
    sceneBounds = *box;
    sceneBounds.center.y = 0;

    const engine::Vec3 half = sceneBounds.extents();
    const float aspect = camera->aspect();
    // The board's depth fills the view's height on a screen wide enough for its width, else
    // its width fills the view's width.
    const float h = half.z > 0 && aspect >= half.x / half.z ? half.z : half.x / aspect;
    engine::Transform& eye = camera->transform();
    const engine::Vec3 view = eye.forward();
    const float sine =
        std::sin(std::acos(engine::Clamp(engine::Vec3::Dot(view, engine::Vec3::Forward()), -1, 1)));
    if (sine < kMinSine) return;
    const float d =
        h * distanceMultiplier / std::tan(camera->fieldOfView * 0.5f * engine::kDegToRad) / sine;
    eye.SetPosition(sceneBounds.center - view * d);
}

void CameraInitPlace::PlaceCameraBeforeStart() {
    PlaceCameraToCoverScene();
    onCameraInitialized.Raise();
}
