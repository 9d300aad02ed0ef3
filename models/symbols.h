#pragma once
// Marker symbols as small white-on-transparent textures, tinted by the sprite that shows them,
// so every path color can also be told apart by its shape.

#include <memory>

#include "engine/render/texture.h"

namespace models {

enum class MarkerSymbol {
    Circle,
    Square,
    Triangle,
    Diamond,
    Star,
    Cross,
    Hexagon,
    Ring,
    Plus,
    Heart
};
inline constexpr int kMarkerSymbolCount = 10;

// Anti-aliased, `size` pixels square.
std::shared_ptr<engine::Texture> SymbolTexture(MarkerSymbol symbol, int size = 64);
// The symbol of the path with this index; they repeat once all are used.
MarkerSymbol SymbolForIndex(int index);
// True where the symbol covers the point (x, y), both in -1..1 with y up.
bool SymbolCovers(MarkerSymbol symbol, float x, float y);

}  // namespace models
