#pragma once
// The game's palette of path colors, in the order level documents count them: the three
// primaries, then their complements in the same order (entry i + 3 completes entry i to white),
// so that under additive paths the colors can share cells in meaningful ways. Each color has a
// name and a marker symbol of its own, so the paths can be told apart without seeing colors.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "models/symbols.h"

struct PaletteColor {
    engine::Rgba color;
    const char* name;
    models::MarkerSymbol symbol;
};

// Index -> color, name and symbol.
const std::vector<PaletteColor>& PathPalette();
std::vector<engine::Rgba> PathPaletteColors();
// The palette entry of a path color; none for colors outside the palette.
std::optional<std::size_t> PaletteIndex(engine::Rgba color);
// The symbol drawn on the markers of a path of this color: the universal white has its own,
// and colors outside the palette share the ring.
models::MarkerSymbol PathSymbolOf(engine::Rgba color);
