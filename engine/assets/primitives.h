#pragma once
// Basic shapes, centred on the origin and white, with texture coordinates where a texture may
// go on them (plane, quad).

#include <memory>

#include "engine/math.h"
#include "engine/render/mesh.h"

namespace engine {

std::shared_ptr<Mesh> BoxMesh(Vec3 size = Vec3::One());
// In the x-z plane, facing up; uv 0..1 across it. `cells` splits it into a grid of quads.
std::shared_ptr<Mesh> PlaneMesh(Vec2 size = {10, 10}, int cells = 1);
// Standing on y = 0.
std::shared_ptr<Mesh> CylinderMesh(float radius = 0.5f, float height = 1, int segments = 16);
// In the x-y plane, facing +z; uv 0..1.
std::shared_ptr<Mesh> QuadMesh(Vec2 size = {1, 1});
// Smooth shaded.
std::shared_ptr<Mesh> SphereMesh(float radius = 0.5f, int rings = 12, int segments = 16);

}  // namespace engine
