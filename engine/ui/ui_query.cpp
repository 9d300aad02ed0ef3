/*
 * Flattens each canvas into a list of nodes in drawing order and answers pointer questions by
 * reading that list backwards, so that what is drawn last is hit first. TopObjectAt does this over
 * all root canvases; UiRaycast, WidgetAt and ScrollViewAt start from the object it finds and
 * differ in what they accept. The lists are rebuilt on each query, so nothing has to be kept in
 * step with the scene.
 */
#include "engine/ui/ui_query.h"

#include <algorithm>
#include <functional>

#include "engine/engine.h"
#include "engine/input/pointer_event_data.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

bool BlocksPointer(const GameObject& object) {
    // A canvas group that lets rays through overrides whatever components the object has.
    if (!CanvasGroupsOf(object).blocksRaycasts) return false;
    for (auto& c : object.components()) {
        if (auto* s = dynamic_cast<const Selectable*>(c.get()); s && s->IsShown()) return true;
        if (auto* v = dynamic_cast<const ScrollRect*>(c.get()); v && v->IsShown()) return true;
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget && g->IsShown())
            return true;
    }
    return false;
}

// The topmost node that blocks the pointer at the point.
const UiNode* TopNodeAt(const std::vector<UiNode>& nodes, Vec2 point) {
    // The point must lie in the clip too, or content scrolled out of its view would still catch
    // presses.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if (it->clip.Contains(point) && it->rect.Contains(point) && BlocksPointer(*it->object))
            return &*it;
    return nullptr;
}

// The topmost blocking node at the point over all canvases, or null.
GameObject* TopObjectAt(Engine& engine, Vec2 point) {
    std::vector<Canvas*> canvases = CanvasesInDrawOrder(engine);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        std::vector<UiNode> nodes = NodesInDrawOrder(**it);  // the node points into this list
        if (const UiNode* node = TopNodeAt(nodes, point)) return node->object;
    }
    return nullptr;
}

}  // namespace

std::vector<Canvas*> CanvasesInDrawOrder(Engine& engine) {
    std::vector<Canvas*> roots;
    for (Canvas* c : engine.FindObjectsOfType<Canvas>()) {
        const GameObject* parent = c->gameObject().parent();
        // The search starts at the parent so that a canvas does not find itself. Nested canvases
        // are left out because NodesInDrawOrder reaches them through their root.
        if (c->enabled() && !(parent && parent->GetComponentInParent<Canvas>())) roots.push_back(c);
    }
    // The sort must be stable: canvases with equal sortingOrder keep the order in which they were
    // found.
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

std::vector<UiNode> NodesInDrawOrder(const Canvas& canvas) {
    std::vector<UiNode> out;
    std::function<void(GameObject&, const Rect&, const Rect&, float)> visit =
        [&](GameObject& object, const Rect& parentRect, const Rect& parentClip, float scale) {
            // Returning here drops the whole subtree. Checking the object's own flag is enough,
            // since the root was checked against its ancestors and only active objects are
            // descended into.
            if (!object.activeSelf()) return;
            // A nested canvas changes the scale for itself and everything below it.
            if (const Canvas* nested = object.GetComponent<Canvas>()) scale = nested->scaleFactor();
            Rect rect = ScreenRectIn(object, parentRect, scale);
            // The node gets the clip from above, while a scroll view's own rect narrows only its
            // children. A view spanning x 0 to 100 under a clip of 50 to 200 keeps 50 to 200
            // itself and gives its children 50 to 100.
            out.push_back({&object, rect, parentClip, scale});
            const ScrollRect* view = object.GetComponent<ScrollRect>();
            Rect clip =
                view && view->isActiveAndEnabled() ? Rect::Intersect(parentClip, rect) : parentClip;
            for (GameObject* child : object.children()) visit(*child, rect, clip, scale);
        };
    GameObject& root = canvas.gameObject();
    if (root.activeInHierarchy()) {
        Rect screen = canvas.ScreenRect();
        visit(root, screen, screen, canvas.scaleFactor());
    }
    return out;
}

std::vector<std::string> VisibleTexts(const Canvas& canvas) {
    std::vector<std::string> out;
    for (const Text* t : canvas.gameObject().GetComponentsInChildren<Text>())
        if (t->IsVisible() && !t->text.empty()) out.push_back(t->text);
    return out;
}

bool UiTakesPointer(Engine& engine, Vec2 screenPoint) {
    return UiRaycast(engine, screenPoint).has_value();
}

std::optional<RaycastResult> UiRaycast(Engine& engine, Vec2 screenPoint) {
    GameObject* top = nullptr;
    for (Dropdown* d : engine.FindObjectsOfType<Dropdown>())
        if (d->IsExpanded()) top = &d->gameObject();
    // An expanded drop-down wins wherever the point is, so the nodes are searched only when none
    // is open.
    if (!top) top = TopObjectAt(engine, screenPoint);
    if (!top) return std::nullopt;
    RaycastResult hit;
    hit.gameObject.Reset(top);
    return hit;
}

Selectable* WidgetAt(Engine& engine, Vec2 screenPoint) {
    GameObject* top = TopObjectAt(engine, screenPoint);
    // The hit may be a label or picture inside a widget, hence the search upwards. If the widget
    // found is not interactable the answer is null; no widget further up is tried.
    Selectable* widget = top ? top->GetComponentInParent<Selectable>() : nullptr;
    return widget && widget->IsInteractable() ? widget : nullptr;
}

ScrollRect* ScrollViewAt(Engine& engine, Vec2 screenPoint) {
    GameObject* top = TopObjectAt(engine, screenPoint);
    ScrollRect* view = top ? top->GetComponentInParent<ScrollRect>() : nullptr;
    return view && view->IsShown() ? view : nullptr;
}

}  // namespace engine
