#pragma once
// Where a UI object lies inside its parent's rect. The anchors mark fractions of the parent's
// rect; the object's size is the anchors' span plus `sizeDelta`, and its pivot sits
// `anchoredPosition` away from the anchors' point. Offsets are in canvas units.
//
//     anchors (0.5, 0.5) - (0.5, 0.5): a fixed-size rect around a point of the parent
//     anchors (0, 0) - (1, 1), sizeDelta (0, 0): stretched over the whole parent

#include <memory>

#include "engine/component.h"
#include "engine/ui/rect.h"

namespace engine {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    // The rect inside `parent` (screen pixels) when a canvas unit is `scale` pixels.
    Rect LayoutIn(const Rect& parent, float scale) const;
    Rect ScreenRect() const;
    // Moves the pivot onto a screen point, e.g. a world position seen by the camera.
    void SetScreenPosition(Vec2 screenPoint);
    void StretchOverParent();

    // The object's rect transform, added when it has none.
    static RectTransform& Of(GameObject& object);

    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<RectTransform>(*this);
    }
};

// The screen rect of any object under a canvas; an object without a rect transform covers its
// parent's rect, one outside every canvas the screen.
Rect ScreenRectOf(const GameObject& object);
// The same one step at a time, from the parent's rect and the canvas scale.
Rect ScreenRectIn(const GameObject& object, const Rect& parentRect, float scale);
// Pixels per canvas unit for an object: its canvas's scale, 1 outside every canvas.
float CanvasScaleOf(const GameObject& object);

}  // namespace engine
