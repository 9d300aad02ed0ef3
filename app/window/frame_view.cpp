#include "app/window/frame_view.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/transform.h"

namespace tileways::window {

namespace {

FrameView Make(engine::Vec3 position, engine::Quat rotation, float fov, float nearPlane,
               float farPlane, int width, int height) {
    FrameView v;
    v.width = std::max(width, 1);
    v.height = std::max(height, 1);
    engine::Mat4 flip = engine::Mat4::TRS({}, {}, {1, 1, -1});  // looks along +z, GL along -z
    v.view = flip * engine::Mat4::TRS(position, rotation, engine::Vec3::One()).Inverse();
    v.projection = engine::Mat4::Perspective(fov, static_cast<float>(v.width) / v.height,
                                             nearPlane, farPlane);
    v.viewProjection = v.projection * v.view;
    v.position = position;
    v.right = rotation * engine::Vec3::Right();
    v.up = rotation * engine::Vec3::Up();
    return v;
}

}  // namespace

FrameView ViewOf(const engine::Camera& camera, int width, int height) {
    const engine::Transform& t = camera.transform();
    return Make(t.position(), t.rotation(), camera.fieldOfView, camera.nearClipPlane,
                camera.farClipPlane, width, height);
}

FrameView OverviewOf(const std::optional<engine::Bounds>& drawn, int width, int height) {
    constexpr float kFov = 45, kPitch = 55;
    engine::Bounds b = drawn.value_or(engine::Bounds({}, {12, 1, 12}));
    float radius = std::max(b.extents().Magnitude(), 1.0f);
    float distance = radius / std::sin(kFov * 0.5f * engine::kDegToRad) * 1.05f;
    engine::Quat rotation = engine::Quat::Euler(kPitch, 0, 0);
    engine::Vec3 position = b.center - rotation * engine::Vec3::Forward() * distance;
    return Make(position, rotation, kFov, distance * 0.05f, distance + radius * 2, width, height);
}

}  // namespace tileways::window
