#pragma once
// Props that stand on the cells beside the roads, standing on y = 0 and sized for a 12-unit
// cell (a prop may be moved off the centre by a quarter cell and still stay on it).

#include <memory>

#include "engine/render/mesh.h"

namespace models {

enum class TreeKind { Pine, Oak, Birch, Poplar, Bush };
inline constexpr int kTreeKinds = 5;
inline constexpr int kRockVariants = 3;
inline constexpr int kHouseVariants = 3;

std::shared_ptr<engine::Mesh> TreeMesh(TreeKind kind);
// One to three boulders; variants wrap around.
std::shared_ptr<engine::Mesh> RockMesh(int variant = 0);
// A cottage with a gable roof, its door facing -z; variants change colors and size.
std::shared_ptr<engine::Mesh> HouseMesh(int variant = 0);

}  // namespace models
