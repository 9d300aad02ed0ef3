/*
 * Maps path colors to palette entries and marker symbols, all from the one table in PathPalette.
 * Level documents count colors by position, so reordering entries would change the colors of
 * existing levels.
 */
#include "paths/path_palette.h"

#include <algorithm>

using models::MarkerSymbol;

const std::vector<PaletteColor>& PathPalette() {
    static const std::vector<PaletteColor> palette = {
        {{1, 0, 0, 1}, "Red", MarkerSymbol::Circle},
        {{0, 1, 0, 1}, "Green", MarkerSymbol::Triangle},
        {{0, 0, 1, 1}, "Blue", MarkerSymbol::Square},
        {{0, 1, 1, 1}, "Cyan", MarkerSymbol::Hexagon},
        {{1, 0, 1, 1}, "Magenta", MarkerSymbol::Heart},
        {{1, 1, 0, 1}, "Yellow", MarkerSymbol::Diamond},
    };
    return palette;
}

std::vector<engine::Rgba> PathPaletteColors() {
    std::vector<engine::Rgba> colors;
    for (const PaletteColor& entry : PathPalette()) colors.push_back(entry.color);
    return colors;
}

// Needs an equal color, not a near one: magenta gives 4, while a summed color with rounding
// residue may give none.
std::optional<std::size_t> PaletteIndex(engine::Rgba color) {
    const auto& palette = PathPalette();
    auto found = std::find_if(palette.begin(), palette.end(),
                              [&](const PaletteColor& entry) { return entry.color == color; });
    if (found == palette.end()) return std::nullopt;
    return static_cast<std::size_t>(found - palette.begin());
}

MarkerSymbol PathSymbolOf(engine::Rgba color) {
    if (auto index = PaletteIndex(color)) return PathPalette()[*index].symbol;
    // White is no palette entry, so it reaches this line and is told apart here.
    return color == engine::Rgba::White() ? MarkerSymbol::Star : MarkerSymbol::Ring;
}
