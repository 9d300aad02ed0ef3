/*
 * Builds the start, finish and checkpoint markers, one mesh for each. They share a pad height of
 * 0.06, which puts them over the lane markings, whose top is at 0.02.
 */
#include "models/marker_models.h"

#include "engine/assets/mesh_builder.h"
#include "models/palette.h"

namespace models {

using namespace engine;

namespace {
constexpr float kPad = 7.0f;
constexpr float kPadTop = 0.06f;
constexpr Rgba kWhite{0.97f, 0.97f, 0.97f};
}  // namespace

std::shared_ptr<Mesh> StartMarkerMesh(Rgba color) {
    MeshBuilder b("Start");
    b.Box({0, kPadTop * 0.5f, 0}, {kPad, kPadTop, kPad}, color);
    float inner = kPad * 0.5f - 0.5f;
    for (float s : {-1.0f, 1.0f}) {
        // The strips lie at 3 and are 6.3 long, so they reach the outer edges of the crossing pair
        // and close the corners of the frame.
        b.Box({s * inner, kPadTop + 0.01f, 0}, {0.3f, 0.02f, 2 * inner + 0.3f}, kWhite);
        b.Box({0, kPadTop + 0.01f, s * inner}, {2 * inner + 0.3f, 0.02f, 0.3f}, kWhite);
    }
    for (float x : {-1.0f, 1.0f}) {
        for (float z : {-1.0f, 1.0f}) {
            // The bollards' inner edge is at 3.9 - 0.32 = 3.58, just outside the pad's 3.5.
            Vec3 foot{x * 3.9f, 0, z * 3.9f};
            b.Cylinder(foot, 0.32f, 1.0f, color, 8);
            b.Cylinder(foot + Vec3(0, 1.0f, 0), 0.32f, 0.25f, kWhite, 8);
        }
    }
    return b.Build();
}

std::shared_ptr<Mesh> FinishMarkerMesh(Rgba color) {
    constexpr int kSquares = 6;
    MeshBuilder b("Finish");
    float step = kPad / kSquares;
    for (int i = 0; i < kSquares; ++i) {
        for (int j = 0; j < kSquares; ++j) {
            // Squares are 7 / 6 wide, so the centres run from about -2.92 to 2.92.
            Vec3 c{-kPad * 0.5f + step * (i + 0.5f), kPadTop * 0.5f,
                   -kPad * 0.5f + step * (j + 0.5f)};
            b.Box(c, {step, kPadTop, step}, (i + j) % 2 == 0 ? color : kWhite);
        }
    }
    constexpr float kPostX = 3.9f, kBannerTop = 4.2f, kBannerHeight = 0.7f;
    for (float x : {-kPostX, kPostX}) b.Cylinder({x, 0, 0}, 0.2f, kBannerTop, palette::kMetal, 8);
    constexpr int kCells = 8;
    float cell = 2 * kPostX / kCells;
    for (int i = 0; i < kCells; ++i) {
        for (int row = 0; row < 2; ++row) {
            // Row 0 is the upper one, centred at 4.025, and row 1 lies at 3.675; the banner's
            // lower edge is 3.5 above the road.
            Vec3 c{-kPostX + cell * (i + 0.5f), kBannerTop - kBannerHeight * (0.25f + 0.5f * row),
                   0};
            b.Box(c, {cell, kBannerHeight * 0.5f, 0.12f}, (i + row) % 2 == 0 ? color : kWhite);
        }
    }
    return b.Build();
}

std::shared_ptr<Mesh> CheckpointMarkerMesh(Rgba color) {
    MeshBuilder b("Checkpoint");
    // Twice the outer radius is 2.9, still inside the road's half width of 3.
    b.Arc({}, 1.0f, 1.45f, 0, 360, 0, kPadTop, color, 24);
    b.Arc({}, 0, 0.45f, 0, 360, 0, kPadTop, kWhite, 12);
    return b.Build();
}

}  // namespace models
