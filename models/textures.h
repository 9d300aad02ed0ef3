#pragma once
// Procedural textures of the board.

#include <memory>

#include "engine/render/texture.h"

namespace models {

// One cell of the editor grid: a transparent square with a soft white outline. It repeats, so
// a plane over the board with a texture scale of (columns, rows) shows every cell.
std::shared_ptr<engine::Texture> GridCellTexture(int size = 64);

}  // namespace models
