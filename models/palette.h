#pragma once
// The colors of the procedural board: one place, so every model agrees on grass and asphalt.

#include "engine/math.h"

namespace models::palette {

// Muted, so that no path color (pure red, green, blue and their mixes) blends into the grass.
inline constexpr engine::Rgba kGrass{0.5f, 0.6f, 0.36f};
inline constexpr engine::Rgba kGrassDark{0.39f, 0.48f, 0.29f};
inline constexpr engine::Rgba kEarth{0.47f, 0.35f, 0.25f};
inline constexpr engine::Rgba kAsphalt{0.25f, 0.26f, 0.28f};
inline constexpr engine::Rgba kAsphaltWorn{0.31f, 0.31f, 0.32f};
inline constexpr engine::Rgba kKerb{0.8f, 0.8f, 0.77f};
inline constexpr engine::Rgba kMarking{0.96f, 0.96f, 0.92f};
inline constexpr engine::Rgba kWater{0.24f, 0.5f, 0.78f};
inline constexpr engine::Rgba kStone{0.62f, 0.6f, 0.56f};
inline constexpr engine::Rgba kWood{0.5f, 0.34f, 0.2f};
inline constexpr engine::Rgba kBark{0.42f, 0.29f, 0.18f};
inline constexpr engine::Rgba kRubber{0.12f, 0.12f, 0.13f};
inline constexpr engine::Rgba kGlass{0.22f, 0.28f, 0.36f};
inline constexpr engine::Rgba kMetal{0.55f, 0.57f, 0.6f};

// The color darkened (factor below 1) or lightened towards white (factor above 1).
inline engine::Rgba Shade(engine::Rgba c, float factor) {
    if (factor <= 1) return {c.r * factor, c.g * factor, c.b * factor, c.a};
    float t = engine::Clamp01(factor - 1);
    return {engine::Lerp(c.r, 1, t), engine::Lerp(c.g, 1, t), engine::Lerp(c.b, 1, t), c.a};
}

}  // namespace models::palette
