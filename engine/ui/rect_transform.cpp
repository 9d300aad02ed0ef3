/*
 * Resolves an object's place under its ancestors into a rect in screen pixels. ScreenRectOf climbs
 * through ParentRectOf to the root, which starts from the whole screen, and on the way back each
 * RectTransform lays itself out in the rect above it. No result is stored, so a call reads the
 * anchors and offsets as they are now.
 */
#include "engine/ui/rect_transform.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

Vec2 PointIn(const Rect& r, Vec2 fraction) {
    return {r.x + r.width * fraction.x, r.y + r.height * fraction.y};
}

Rect ParentRectOf(const GameObject& object) {
    if (const GameObject* parent = object.parent()) return ScreenRectOf(*parent);
    return FullScreenRect(object.engine());
}

}  // namespace

Rect RectTransform::LayoutIn(const Rect& parent, float scale) const {
    Vec2 lo = PointIn(parent, anchorMin);
    Vec2 hi = PointIn(parent, anchorMax);
    // The object's scale grows or shrinks its rect around the pivot (a pulsing button).
    const Vec3 grow = transform().localScale;
    Vec2 size = (hi - lo) + sizeDelta * scale;
    size = {size.x * grow.x, size.y * grow.y};
    Vec2 anchorPoint = lo + Vec2{(hi.x - lo.x) * pivot.x, (hi.y - lo.y) * pivot.y};
    // In a parent from x 0 to 800, with anchors and pivot at 0.5, sizeDelta 100, anchoredPosition
    // 10, scale 2 and no growth, the pivot lands at 420 and the rect spans 320 to 520.
    Vec2 pivotPoint = anchorPoint + anchoredPosition * scale;
    return {pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};
}

Rect RectTransform::ScreenRect() const {
    return ScreenRectOf(gameObject());
}

void RectTransform::SetScreenPosition(Vec2 screenPoint) {
    Rect now = ScreenRect();
    Vec2 pivotNow = PointIn(now, pivot);
    // The gap is in pixels but the offset in canvas units, hence the division: at scale 2 a
    // 30-pixel gap adds 15.
    anchoredPosition += (screenPoint - pivotNow) / CanvasScaleOf(gameObject());
}

void RectTransform::StretchOverParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

RectTransform& RectTransform::Of(GameObject& object) {
    if (RectTransform* rt = object.GetComponent<RectTransform>()) return *rt;
    return object.AddComponent<RectTransform>();
}

Rect ScreenRectOf(const GameObject& object) {
    return ScreenRectIn(object, ParentRectOf(object), CanvasScaleOf(object));
}

Rect ScreenRectIn(const GameObject& object, const Rect& parentRect, float scale) {
    // A canvas covers the screen whatever rect its parent has, so it comes before any rect
    // transform on the same object.
    if (const Canvas* canvas = object.GetComponent<Canvas>()) return canvas->ScreenRect();
    const RectTransform* rt = object.GetComponent<RectTransform>();
    return rt ? rt->LayoutIn(parentRect, scale) : parentRect;
}

float CanvasScaleOf(const GameObject& object) {
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    return canvas ? canvas->scaleFactor() : 1.0f;
}

}  // namespace engine
