#pragma once
// The world box of everything an object (and, when asked, its children) draws.

#include <optional>

#include "engine/render/bounds.h"

namespace engine {

class GameObject;

// The union of the world bounds of the drawn renderers (visible, enabled, on active objects);
// none when nothing is drawn.
std::optional<Bounds> RenderBounds(const GameObject& object, bool includeChildren = true);

}  // namespace engine
