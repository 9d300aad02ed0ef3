#pragma once
// A ribbon through a list of points, facing the camera, blending from a start to an end color.

#include <vector>

#include "engine/math.h"
#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    LineRenderer() { castShadows = false; }

    std::vector<Vec3> points;
    bool useWorldSpace = true;  // otherwise the points are local to the object
    float width = 0.5f;
    Rgba startColor = Rgba::White();
    Rgba endColor = Rgba::White();

    void SetPositions(std::vector<Vec3> positions) { points = std::move(positions); }
    std::size_t positionCount() const { return points.size(); }
    std::vector<Vec3> WorldPoints() const;
    // The color at fraction t (0 at the first point, 1 at the last) of the line's length.
    Rgba ColorAt(float t) const { return Rgba::Lerp(startColor, endColor, Clamp01(t)); }

    std::optional<Bounds> worldBounds() const override;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<LineRenderer>(*this);
    }
};

}  // namespace engine
