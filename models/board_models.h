#pragma once
// The tiles of the board, each modelled on one 12-unit cell centred on the origin with the
// road surface at height 0. Unrotated, `I` runs along z, `End` opens toward -z, `L` joins +x
// and +z, `T` joins +x, +z and -z, `X` joins all four sides.

#include <memory>

#include "board/model/road_type.h"
#include "engine/render/mesh.h"

namespace models {

inline constexpr int kRoadVariants = 2;  // per shape
inline constexpr int kGrassVariants = 2;
inline constexpr int kBridgeVariants = 2;

// Asphalt, kerbs and lane markings on a grass slab; variant 1 adds zebra crossings (straight
// shapes) or edge lines (corner). Variants wrap around.
std::shared_ptr<engine::Mesh> RoadTileMesh(RoadType shape, int variant = 0);
// A straight road (along z, like `I`) crossing a stream on a bridge: stone parapets (0) or a
// wooden railing (1).
std::shared_ptr<engine::Mesh> BridgeTileMesh(int variant = 0);
// A plain grass cell with tufts (0) or with flowers too (1).
std::shared_ptr<engine::Mesh> GrassTileMesh(int variant = 0);

}  // namespace models
