/*
 * Converts between world points, the viewport (0 to 1 across the picture) and screen pixels.
 * Outward, a point passes through ViewMatrix and ProjectionMatrix; back, ViewportPointToRay builds
 * a ray straight from the field of view without inverting the projection. Both routes use the same
 * aspect, which comes from the Screen subsystem unless the camera sets its own.
 */
#include "engine/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"

namespace engine {

Screen& Screen::Of(Engine& engine) {
    if (auto* screen = engine.GetSubsystem<Screen>()) return *screen;
    return engine.AddSubsystem<Screen>();
}

const Screen& Screen::Current(const Engine& engine) {
    // A const engine cannot be given a new subsystem, so callers share one default screen until a
    // real one exists.
    static const Screen defaultScreen;
    const Screen* screen = engine.GetSubsystem<Screen>();
    return screen ? *screen : defaultScreen;
}

Camera* Camera::main(const Engine& engine) {
    for (Camera* camera : engine.FindObjectsOfType<Camera>())
        if (camera->enabled() && camera->gameObject().tag == kMainCameraTag) return camera;
    return nullptr;
}

int Camera::pixelWidth() const {
    return Screen::Current(engine()).width;
}
int Camera::pixelHeight() const {
    return Screen::Current(engine()).height;
}

float Camera::aspect() const {
    if (m_aspect > 0) return m_aspect;
    int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // Scale is fixed at one, so a scaled camera object does not stretch the view.
    Mat4 cameraToWorld = Mat4::TRS(t.position(), t.rotation(), Vec3::One());
    Mat4 flip = Mat4::TRS({}, {}, {1, 1, -1});  // our camera looks along +z, view space along -z
    return flip * cameraToWorld.Inverse();
}

Mat4 Camera::ProjectionMatrix() const {
    return Mat4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 view = ViewMatrix().MultiplyPoint(world);
    Vec3 ndc = ProjectionMatrix().MultiplyPoint(view);
    // ndc runs from -1 to 1, so 0 lands at 0.5, the middle. View space looks along -z, so the
    // negated z is the depth ahead of the camera, and below 0 for points behind it.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -view.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
    float tanHalf = std::tan(fieldOfView * kDegToRad * 0.5f);
    // At depth 1 the picture reaches tanHalf above its centre: a 60 degree field of view puts the
    // top edge at about 0.577.
    Vec3 local{(viewport.x * 2 - 1) * tanHalf * aspect(), (viewport.y * 2 - 1) * tanHalf, 1};
    const Transform& t = transform();
    Vec3 direction = t.rotation() * local;
    // local.z is 1, so this start lies on the near plane for slanted rays too; normalizing the
    // direction first would pull it closer.
    return Ray(t.position() + direction * nearClipPlane, direction);
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    // A minimised window may report no pixels at all.
    float w = static_cast<float>(std::max(pixelWidth(), 1));
    float h = static_cast<float>(std::max(pixelHeight(), 1));
    return ViewportPointToRay({screen.x / w, screen.y / h});
}

}  // namespace engine
