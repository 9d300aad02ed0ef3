#pragma once
// Reading the UI as it is drawn: canvases and objects in drawing order, the visible texts, and
// which widget lies under a screen point.

#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;
class Engine;
struct RaycastResult;
class GameObject;
class ScrollRect;
class Selectable;

// One active object of a canvas with its screen rect and the area it may draw in (the
// intersection of the scroll views above it).
struct UiNode {
    GameObject* object = nullptr;
    Rect rect;
    Rect clip;
    float scale = 1;  // pixels per canvas unit
};

// The active root canvases, bottom first: by sorting order, then in hierarchy order.
std::vector<Canvas*> CanvasesInDrawOrder(Engine& engine);
// The active objects under a canvas, the canvas first; parents before their children and
// later siblings above earlier ones.
std::vector<UiNode> NodesInDrawOrder(const Canvas& canvas);
// The strings of the visible, non-empty texts of a canvas in hierarchy order.
std::vector<std::string> VisibleTexts(const Canvas& canvas);
// Whether the UI takes a pointer at this screen point, so the world behind gets nothing: a
// widget, a scroll view or a graphic marked as a raycast target covers it (unless a canvas
// group lets the pointer through), or a drop-down list is open.
bool UiTakesPointer(Engine& engine, Vec2 screenPoint);
// The UI's answer to the event system: none where the UI does not take the pointer; else the
// topmost UI object there (pointer events go to it or the widget above it), or, while a
// drop-down list is open, that drop-down, so that nothing under the list is pressed.
std::optional<RaycastResult> UiRaycast(Engine& engine, Vec2 screenPoint);
// The interactable widget that a press at this point reaches, or null when the topmost UI
// there is no widget (or none that is interactable).
Selectable* WidgetAt(Engine& engine, Vec2 screenPoint);
// The scroll view the wheel turns at this point: the one around the topmost UI there.
ScrollRect* ScrollViewAt(Engine& engine, Vec2 screenPoint);

}  // namespace engine
