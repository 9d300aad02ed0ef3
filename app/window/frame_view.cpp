/*
 * Builds the matrices and screen axes a frame is drawn with, and tests boxes against them. The
 * three factories differ in their projection: the camera's own, the camera's lens with a target's
 * aspect, or a framing computed from the scene's bounds. All end in Make, which derives the
 * combined matrix that Sees relies on.
 */
#include "app/window/frame_view.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/camera.h"
#include "engine/transform.h"

namespace tileways::window {

namespace {

FrameView Make(const engine::Mat4& view, const engine::Mat4& projection, engine::Vec3 position,
               engine::Quat rotation, int width, int height) {
    FrameView v;
    v.view = view;
    v.projection = projection;
    v.viewProjection = projection * view;
    v.position = position;
    v.right = rotation * engine::Vec3::Right();
    v.up = rotation * engine::Vec3::Up();
    v.width = std::max(width, 1);
    v.height = std::max(height, 1);
    return v;
}

float Aspect(int width, int height) {
    return static_cast<float>(std::max(width, 1)) / static_cast<float>(std::max(height, 1));
}

}  // namespace

bool FrameView::Sees(const engine::Bounds& box) const {
    // In clip space a point is inside when -w <= x, y, z <= w; the box is out of sight when all
    // its corners are beyond the same one of those six planes.
    const engine::Vec3 lo = box.min(), hi = box.max();
    // One counter per plane: 2 * axis for the low side, 2 * axis + 1 for the high one. Comparing
    // with w instead of dividing by it keeps the test valid for corners behind the eye. A box
    // whose corners are beyond different planes counts as seen, even if it misses the view.
    int outside[6] = {};
    for (int i = 0; i < 8; ++i) {
        const engine::Vec3 p{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        float clip[4];
        for (int row = 0; row < 4; ++row)
            clip[row] = viewProjection.at(row, 0) * p.x + viewProjection.at(row, 1) * p.y +
                        viewProjection.at(row, 2) * p.z + viewProjection.at(row, 3);
        for (int axis = 0; axis < 3; ++axis) {
            outside[2 * axis] += clip[axis] < -clip[3];
            outside[2 * axis + 1] += clip[axis] > clip[3];
        }
    }
    return std::none_of(std::begin(outside), std::end(outside), [](int n) { return n == 8; });
}

FrameView ScreenViewOf(const engine::Camera& camera, int width, int height) {
    const engine::Transform& t = camera.transform();
    return Make(camera.ViewMatrix(), camera.ProjectionMatrix(), t.position(), t.rotation(), width,
                height);
}

FrameView TargetViewOf(const engine::Camera& camera, int width, int height) {
    const engine::Transform& t = camera.transform();
    engine::Mat4 projection = engine::Mat4::Perspective(camera.fieldOfView, Aspect(width, height),
                                                        camera.nearClipPlane, camera.farClipPlane);
    return Make(camera.ViewMatrix(), projection, t.position(), t.rotation(), width, height);
}

FrameView OverviewOf(const std::optional<engine::Bounds>& drawn, int width, int height) {
    constexpr float kFov = 45, kPitch = 55;
    engine::Bounds b = drawn.value_or(engine::Bounds({}, {12, 1, 12}));
    // The floor of 1 keeps the distance and the clip range above zero for a box without size.
    float radius = std::max(b.extents().Magnitude(), 1.0f);
    // A sphere of radius r just touches the edges of the view at r / sin(fov / 2), and 5% is added
    // as a margin. Radius 10 gives 10 / sin(22.5°) = 26.1, so a distance of about 27.4, with the
    // clip planes at about 1.4 and 47.4.
    float distance = radius / std::sin(kFov * 0.5f * engine::kDegToRad) * 1.05f;
    engine::Quat rotation = engine::Quat::Euler(kPitch, 0, 0);
    engine::Vec3 position = b.center - rotation * engine::Vec3::Forward() * distance;
    engine::Mat4 flip = engine::Mat4::TRS({}, {}, {1, 1, -1});  // looks along +z, GL along -z
    // The inverse of the camera's placement takes world points into its space; the flip must come
    // after it, on the left.
    engine::Mat4 view = flip * engine::Mat4::TRS(position, rotation, engine::Vec3::One()).Inverse();
    engine::Mat4 projection = engine::Mat4::Perspective(kFov, Aspect(width, height),
                                                        distance * 0.05f, distance + radius * 2);
    return Make(view, projection, position, rotation, width, height);
}

}  // namespace tileways::window
