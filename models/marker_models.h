#pragma once
// Flat markers of a path's cells, in the path's color, lying on the road surface (height 0)
// so cars drive over them: start, finish and checkpoint.

#include <memory>

#include "engine/math.h"
#include "engine/render/mesh.h"

namespace models {

// A colored pad with a white frame and four bollards at its corners.
std::shared_ptr<engine::Mesh> StartMarkerMesh(engine::Rgba color);
// A checkered pad of the color and white under a checkered banner on two posts.
std::shared_ptr<engine::Mesh> FinishMarkerMesh(engine::Rgba color);
// A ring round a white dot; checkpoints are drawn larger the later they come in their order,
// so the ring stays inside the road at twice its size.
std::shared_ptr<engine::Mesh> CheckpointMarkerMesh(engine::Rgba color);

}  // namespace models
