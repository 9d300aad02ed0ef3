#pragma once
// The props of the board scenes: trees, rocks and houses, each varied by a TemplateRandomizer
// (a tint and optional small parts), with a child collider that keeps movable tiles off the
// prop's cell. For the prop layer's `tileTemplates`.

#include <vector>

#include "engine/template.h"

// The layer of the props' colliders. The tiles' prop test casts against every layer; a scene's
// camera leaves this one out of its event mask, so pointer rays reach the board beneath.
inline constexpr const char* kPropLayerName = "Prop";

std::vector<engine::Template> PropTemplates();
