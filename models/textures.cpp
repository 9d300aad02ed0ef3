/*
 * Draws the outline of one grid cell by fading alpha with the distance to the nearest edge.
 */
#include "models/textures.h"

#include <algorithm>

namespace models {

using namespace engine;

std::shared_ptr<Texture> GridCellTexture(int size) {
    auto texture = std::make_shared<Texture>("Grid cell", size, size);
    texture->repeat = true;
    float line = std::max(1.0f, size / 32.0f);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float edge = static_cast<float>(std::min({x, y, size - 1 - x, size - 1 - y}));
            // At size 64 `line` is 2: distances 0 to 2 give 0.8, 3 gives 0.4, 4 gives 0.
            float alpha = Clamp01(1 - (edge - line) / line) * 0.8f;
            texture->SetPixel(x, y, {1, 1, 1, alpha});
        }
    }
    return texture;
}

}  // namespace models
