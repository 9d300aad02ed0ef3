#include "view/camera_init_place.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "board/grid_geometry.h"
#include "board/tile_navigator.h"
#include "board/tile_reach.h"
#include "engine/render/render_bounds.h"
#include "engine/transform.h"

namespace {

using engine::Vec3;

constexpr GridDimensions kGrid = GridGeometry::BorderedGridSize();
constexpr float kCell = GridGeometry::m_cellSize;

// The board's nearest corner stays this far beyond the near plane.
constexpr float kNearMargin = 1;
constexpr int kCentringSteps = 40;

std::array<Vec3, 8> Corners(const engine::Bounds& box) {
    std::array<Vec3, 8> corners;
    const Vec3 lo = box.min(), hi = box.max();
    for (int i = 0; i < 8; ++i)
        corners[i] = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    return corners;
}

// Along one screen axis, a corner at offset s (right or up) and depth z from the box's centre,
// seen by a camera moved back by d and aside by o, projects at (s - o) / ((z + d) t) with t the
// tangent of the half field of view: it must lie within [lo, hi]. Some o fits every corner
// when s_i - hi t (z_i + d) <= s_j - lo t (z_j + d) for every pair: the least such d.
float LeastDistance(const std::vector<float>& s, const std::vector<float>& z, float lo, float hi,
                    float t) {
    // Some offset o fits when s_i - hi t (z_i + d) <= s_j - lo t (z_j + d) for every pair.
    float d = -1e30f;
    for (std::size_t i = 0; i < s.size(); ++i)
        for (std::size_t j = 0; j < s.size(); ++j)
            d = std::max(d, (s[i] - s[j] - t * (hi * z[i] - lo * z[j])) / ((hi - lo) * t));
    return d;
}

// The offset at distance d that centres the corners' projections between lo and hi. Their
// highest and lowest projections both fall as the offset grows, so halving the span of offsets
// that fit finds it.
float CentredOffset(const std::vector<float>& s, const std::vector<float>& z, float lo, float hi,
                    float t, float d) {
    float least = -1e30f, most = 1e30f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        least = std::max(least, s[i] - hi * t * (z[i] + d));
        most = std::min(most, s[i] - lo * t * (z[i] + d));
    }
    auto balance = [&](float offset) {
        float low = 1e30f, high = -1e30f;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const float seen = (s[i] - offset) / ((z[i] + d) * t);
            low = std::min(low, seen);
            high = std::max(high, seen);
        }
        return low + high - lo - hi;
    };
    for (int i = 0; i < kCentringSteps; ++i) {
        const float mid = (least + most) / 2;
        (balance(mid) > 0 ? least : most) = mid;
    }
    return (least + most) / 2;
}

}  // namespace

void CameraInitPlace::Start() {
    if (!cam) cam = engine::Camera::main(engine());
    if (PuzzleGameHandler* round = EnsureHandler(*this))
        round->onGameBeforeStart().Add(this, [this] { PlaceCameraBeforeStart(); });
    PlaceCameraToCoverScene();
}

void CameraInitPlace::LateUpdate() {
    engine::Camera* camera = cam.Get();
    if (!m_placed || !camera) return;
    if (camera->aspect() != m_placedAspect || !(viewArea == m_placedArea)) Fit(*camera);
}

std::optional<engine::Bounds> CameraInitPlace::BoardBounds() const {
    std::optional<engine::Bounds> box;
    auto add = [&box](const engine::Bounds& more) {
        if (box)
            box->Encapsulate(more);
        else
            box = more;
    };
    const engine::GameObject* root = sceneRoot.Get();
    if (root) {
        if (std::optional<engine::Bounds> drawn = engine::RenderBounds(*root)) add(*drawn);
    }
    const engine::GameObject* props = propRoot.Get();
    if (props && !props->children().empty()) {
        if (std::optional<engine::Bounds> more = engine::RenderBounds(*props)) add(*more);
    }
    // Where a tile can go is part of the board before any tile went there.
    if (box && root) {
        for (std::int32_t cell : ReachableCells(root->GetComponentsInChildren<TileNavigator>()))
            add(engine::Bounds(GridGeometry::GridToWorldPosition(cell, kGrid),
                               {kCell, 0, kCell}));
    }
    return box;
}

void CameraInitPlace::PlaceCameraToCoverScene() {
    engine::Camera* camera = cam.Get();
    std::optional<engine::Bounds> box = BoardBounds();
    if (!camera || !box) return;
    sceneBounds = *box;
    sceneBounds.center.y = 0;
    Fit(*camera);
}

void CameraInitPlace::Fit(engine::Camera& camera) {
    m_placed = true;
    m_placedAspect = camera.aspect();
    m_placedArea = viewArea;

    if (viewArea.width <= 0 || viewArea.height <= 0 || fill <= 0) return;
    engine::Transform& eye = camera.transform();
    const Vec3 right = eye.right(), up = eye.up(), view = eye.forward();
    std::vector<float> across, upward, depth;
    for (const Vec3& corner : Corners(sceneBounds)) {
        const Vec3 offset = corner - sceneBounds.center;
        across.push_back(Vec3::Dot(offset, right));
        upward.push_back(Vec3::Dot(offset, up));
        depth.push_back(Vec3::Dot(offset, view));
    }
    // The target in normalised device units, -1..1 across the view.
    const engine::Vec2 centre = viewArea.center();
    const engine::Vec2 half = viewArea.size() * (fill * 0.5f);
    const float left = 2 * (centre.x - half.x) - 1, rightEdge = 2 * (centre.x + half.x) - 1;
    const float bottom = 2 * (centre.y - half.y) - 1, top = 2 * (centre.y + half.y) - 1;
    const float tanV = std::tan(camera.fieldOfView * 0.5f * engine::kDegToRad);
    const float tanH = tanV * camera.aspect();

    float d = std::max(LeastDistance(across, depth, left, rightEdge, tanH),
                       LeastDistance(upward, depth, bottom, top, tanV));
    d = std::max(
        d, camera.nearClipPlane + kNearMargin - *std::min_element(depth.begin(), depth.end()));
    d *= distanceMultiplier;
    const float aside = CentredOffset(across, depth, left, rightEdge, tanH, d);
    const float lift = CentredOffset(upward, depth, bottom, top, tanV, d);
    eye.SetPosition(sceneBounds.center + right * aside + up * lift - view * d);
}

void CameraInitPlace::PlaceCameraBeforeStart() {
    PlaceCameraToCoverScene();
    onCameraInitialized.Raise();
}
