#pragma once
// The meshes of one frame as GPU draws, made once per frame and shared by the shadow map and
// every view drawn in it.

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/render/bounds.h"
#include "engine/render/material.h"

namespace tileways::window {

struct MeshDraw {
    GLuint vao = 0;
    GLsizei indexCount = 0;
    engine::Mat4 model;     // identity for merged draws: their vertices are already in the world
    bool mirrored = false;  // the model turns faces inside out
    bool castShadows = true;
    bool atRest = false;  // merged from meshes that have not changed for a while
    const engine::Material* material = nullptr;  // never null
    engine::Bounds bounds;                       // in the world
    // What is drawn and its revision: together with the model they tell whether a draw is the
    // same as in an earlier frame.
    const void* source = nullptr;
    std::uint64_t version = 0;
};

struct DrawList {
    std::vector<MeshDraw> opaque;       // lit and unlit
    std::vector<MeshDraw> transparent;  // blended, sorted by each view
    int mergedRenderers = 0;            // renderers drawn as part of merged draws
};

}  // namespace tileways::window
