#pragma once
// The ice floe game's models: irregular slabs of ice, fish under the water.

#include <memory>

#include "engine/math.h"
#include "engine/render/mesh.h"

namespace models {

// A slab about `size` across and 0.3 thick, its top at height 0.15; the outline of its eight
// corners is pushed in and out by `seed`, so neighbouring slabs differ.
std::shared_ptr<engine::Mesh> IceSlabMesh(float size, unsigned seed);
// A small fish along +z, about 0.8 long.
std::shared_ptr<engine::Mesh> FishMesh(engine::Rgba color);

}  // namespace models
