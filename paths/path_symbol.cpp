/*
 * Follow copies the marker's state onto the symbol each frame: its color picks the texture and the
 * contrasting tint, while its alpha and visibility pass through unchanged.
 */
#include "paths/path_symbol.h"

#include <map>

#include "models/symbols.h"
#include "paths/path_palette.h"

namespace {

std::shared_ptr<engine::Texture> Texture(models::MarkerSymbol symbol) {
    static std::map<models::MarkerSymbol, std::shared_ptr<engine::Texture>> textures;
    // A null texture is not kept as a result, so the next call asks again.
    auto& texture = textures[symbol];
    if (!texture) texture = models::SymbolTexture(symbol);
    return texture;
}

}  // namespace

engine::Rgba ContrastColor(engine::Rgba background) {
    // Pure green gives 0.7152 and gets the dark tint; pure red gives 0.2126 and gets white.
    const float luminance =
        0.2126f * background.r + 0.7152f * background.g + 0.0722f * background.b;
    return luminance > 0.45f ? engine::Rgba{0.08f, 0.08f, 0.1f, 1} : engine::Rgba::White();
}

void PathSymbol::RemapReferences(const engine::CloneMap& map) {
    map.Remap(marker);
    map.Remap(symbol);
}

void PathSymbol::Follow() {
    if (!symbol) symbol = GetComponent<engine::SpriteRenderer>();
    if (!symbol || !marker) return;
    const engine::Rgba color = marker->color;
    // The lookup and the tint see full alpha, so fading the marker cannot change either.
    const engine::Rgba opaque{color.r, color.g, color.b, 1};
    symbol->sprite = Texture(PathSymbolOf(opaque));
    const engine::Rgba tint = ContrastColor(opaque);
    symbol->color = {tint.r, tint.g, tint.b, color.a};
    symbol->visible = marker->visible;
}
