/*
 * Measures the screen in pixels and derives from it how many pixels a canvas unit takes.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/ui/ui_system.h"

namespace engine {

float Canvas::scaleFactor() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return constantScaleFactor;
    Vec2 screen = FullScreenRect(engine()).size();
    // A zero or negative size would give ratios that log2 cannot use, so the scale falls back to
    // 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1;
    // Blending in log space keeps the scale fair: twice as wide and half as high gives 1.
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    // For a 1280x720 reference on a 2560x720 screen the logs are 1 and 0, so a match of 0.5 gives
    // 2^0.5, about 1.41.
    return std::exp2(Lerp(logWidth, logHeight, Clamp01(matchWidthOrHeight)));
}

void Canvas::Awake() {
    UiSystem::Of(engine());
}

Rect Canvas::ScreenRect() const {
    return FullScreenRect(engine());
}

Rect FullScreenRect(const Engine& engine) {
    const Screen& screen = Screen::Current(engine);
    return {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

}  // namespace engine
