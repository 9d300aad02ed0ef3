#pragma once
// A perspective camera on its object: it looks along the object's +z with y up. Screen points
// are pixels from the bottom-left corner of the screen, y up; viewport points run 0..1 the same
// way. The projection is OpenGL's clip space, so a renderer can use ViewProjection() as it is.

#include <memory>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/physics/layers.h"
#include "engine/physics/ray.h"

namespace engine {

// The size of the screen in pixels. The backend sets it; headless runs keep the default.
class Screen final : public Subsystem {
public:
    int width = 1280;
    int height = 720;

    // For the backend: the engine's screen, added on first use.
    static Screen& Of(Engine& engine);
    // For readers: the engine's screen, or the default size when none was added.
    static const Screen& Current(const Engine& engine);
};

class Camera final : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    LayerMask eventMask = LayerMask::Everything();  // what pointer rays through it can hit

    // The first active, enabled camera tagged "MainCamera", or none.
    static Camera* main(const Engine& engine);

    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height of the screen, unless set.
    float aspect() const;
    void SetAspect(float aspect) { m_aspect = aspect; }
    void ResetAspect() { m_aspect = 0; }

    Mat4 ViewMatrix() const;  // world to view space, which looks down its -z
    Mat4 ProjectionMatrix() const;
    Mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

    // z is the distance in front of the camera along its view direction, in world units.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // Rays start on the near plane.
    Ray ViewportPointToRay(Vec2 viewport) const;
    Ray ScreenPointToRay(Vec2 screen) const;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Camera>(*this); }

private:
    float m_aspect = 0;  // 0: the screen's
};

}  // namespace engine
