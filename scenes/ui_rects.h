#pragma once
// Placing the rects of a screen: where each hangs in its parent.

#include <string>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/rect_transform.h"

namespace ui_rects {

// The anchor point (or span) in the parent and the rect's own pivot.
struct Anchor {
    engine::Vec2 min, max, pivot;
};
inline constexpr Anchor kTopLeft{{0, 1}, {0, 1}, {0, 1}};
inline constexpr Anchor kTopRight{{1, 1}, {1, 1}, {1, 1}};
inline constexpr Anchor kTopCentre{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}};
inline constexpr Anchor kTopStretch{{0, 1}, {1, 1}, {0.5f, 1}};
inline constexpr Anchor kCentre{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
inline constexpr Anchor kFill{{0, 0}, {1, 1}, {0.5f, 0.5f}};

// A new child of `parent` with its rect placed.
inline engine::GameObject& AddRect(engine::GameObject& parent, const std::string& name,
                                   Anchor anchor, engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject& object = parent.CreateChild(name);
    auto& rect = engine::RectTransform::Of(object);
    rect.anchorMin = anchor.min;
    rect.anchorMax = anchor.max;
    rect.pivot = anchor.pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
}

}  // namespace ui_rects
