#pragma once
// The movers of a path: cars and, in the knight theme, chess knights. They face +z, stand on
// y = 0 and fit one lane of a 12-unit road cell.

#include "engine/assets/model.h"
#include "engine/math.h"

namespace models {

inline constexpr int kCarVariants = 2;

// Parts: "Body" (painted in `color`), "Lights" (emissive head and tail lights) and four wheels
// "Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR" whose axles run along x, so they can spin.
// Variant 0 is a hatchback, 1 a van.
engine::Model CarModel(engine::Rgba color, int variant = 0);
// Parts: "Figure", one mesh in `color` on a darker base.
engine::Model KnightModel(engine::Rgba color);

}  // namespace models
