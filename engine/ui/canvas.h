#pragma once
// The root of a screen-space UI tree. Its rect is the whole screen; the layout below it is in
// canvas units, which the canvas scales to pixels so a layout made for the reference
// resolution fits any screen.

#include <memory>

#include "engine/component.h"
#include "engine/ui/rect.h"

namespace engine {

class Engine;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280, 720};
    // With ScaleWithScreenSize: 0 follows the width, 1 the height, between them a blend.
    float matchWidthOrHeight = 0.5f;
    float constantScaleFactor = 1;  // with ConstantPixelSize
    int sortingOrder = 0;           // higher canvases are drawn on top

    // Pixels per canvas unit.
    float scaleFactor() const;
    Rect ScreenRect() const;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Canvas>(*this); }

protected:
    void Awake() override;
};

// The whole screen, which pointer positions and the camera's screen points share.
Rect FullScreenRect(const Engine& engine);

}  // namespace engine
