/*
 * Builds the models that travel along a path: a car of separate body, light and wheel meshes, and
 * a knight made as a single mesh. CarModel picks one of two bodies, adds the lights as a part of
 * their own so that the emissive flag touches nothing else, and hangs one shared wheel mesh at
 * four places. Forward is +z and the ground is y = 0.
 */
#include "models/figure_models.h"

#include "engine/assets/mesh_builder.h"
#include "models/palette.h"

namespace models {

using namespace engine;

namespace {

using namespace palette;

constexpr float kWheelRadius = 0.55f;
constexpr float kWheelWidth = 0.45f;
constexpr Rgba kHeadlight{1.0f, 0.96f, 0.8f};
constexpr Rgba kTaillight{0.9f, 0.12f, 0.1f};

std::shared_ptr<Mesh> WheelMesh() {
    MeshBuilder b("Wheel");
    // Built standing up, then laid on its side so the axle runs along x.
    b.Push(Mat4::TRS({}, Quat::AngleAxis(90, Vec3::Forward()), Vec3::One()));
    // Starting half a width below the origin centres the wheel on it, so a turn about x spins it
    // in place. The hub is 0.04 wider than the tyre and so shows by 0.02 on either side.
    b.Cylinder({0, -kWheelWidth * 0.5f, 0}, kWheelRadius, kWheelWidth, kRubber, 12);
    b.Cylinder({0, -kWheelWidth * 0.5f - 0.02f, 0}, kWheelRadius * 0.5f, kWheelWidth + 0.04f,
               kMetal, 8);
    b.Pop();
    return b.Build();
}

void Hatchback(MeshBuilder& b, Rgba color) {
    b.Box({0, 0.95f, 0}, {2.6f, 0.9f, 5.0f}, color);
    b.Box({0, 1.8f, -0.4f}, {2.3f, 0.8f, 2.8f}, kGlass);
    b.Box({0, 2.26f, -0.4f}, {2.36f, 0.14f, 2.9f}, color);  // roof
    b.Box({0, 1.8f, -0.4f}, {2.34f, 0.8f, 0.25f}, color);   // middle pillars
}

void Van(MeshBuilder& b, Rgba color) {
    b.Box({0, 1.45f, -0.3f}, {2.6f, 1.9f, 4.6f}, color);
    b.Box({0, 0.95f, 2.25f}, {2.6f, 0.9f, 0.5f}, color);    // short bonnet
    b.Box({0, 1.95f, 1.95f}, {2.3f, 0.7f, 0.12f}, kGlass);  // windscreen
    for (float x : {-1.31f, 1.31f}) b.Box({x, 1.95f, 1.2f}, {0.04f, 0.6f, 1.2f}, kGlass);
}

std::shared_ptr<Mesh> CarBody(Rgba color, int variant) {
    MeshBuilder b("Car body");
    if (variant % kCarVariants == 0)
        Hatchback(b, color);
    else
        Van(b, color);
    for (float z : {-2.55f, 2.55f}) b.Box({0, 0.65f, z}, {2.7f, 0.35f, 0.3f}, kRubber);  // bumpers
    return b.Build();
}

std::shared_ptr<Mesh> CarLights() {
    MeshBuilder b("Car lights");
    for (float x : {-0.85f, 0.85f}) {
        // The nose of both bodies lies at z = 2.5, so the headlights, reaching 2.56, stand out
        // from it.
        b.Box({x, 1.05f, 2.52f}, {0.55f, 0.25f, 0.08f}, kHeadlight);
        b.Box({x, 1.05f, -2.52f}, {0.5f, 0.22f, 0.08f}, kTaillight);
    }
    return b.Build();
}

}  // namespace

Model CarModel(Rgba color, int variant) {
    Model model{"Car", {}};
    model.parts.push_back({"Body", CarBody(color, variant), {}, {}, false});
    model.parts.push_back({"Lights", CarLights(), {}, {}, true});
    auto wheel = WheelMesh();
    const char* names[] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
    int i = 0;
    // The loops must run in the order of `names`: front before rear, and x = -1.2 before 1.2. A
    // height of kWheelRadius sets the tyres on the ground.
    for (float z : {1.6f, -1.6f})
        for (float x : {-1.2f, 1.2f})
            model.parts.push_back({names[i++], wheel, {x, kWheelRadius, z}, {}, false});
    return model;
}

Model KnightModel(Rgba color) {
    Rgba base = Shade(color, 0.62f);
    MeshBuilder b("Knight");
    b.Cylinder({}, 1.45f, 0.35f, base, 16);
    b.Frustum({0, 0.35f, 0}, 1.2f, 1.0f, 0.3f, base, 16);
    b.Frustum({0, 0.65f, 0}, 0.95f, 0.6f, 1.5f, color, 12);
    b.Cylinder({0, 2.05f, 0}, 0.75f, 0.2f, base, 12);
    auto tilted = [&](Vec3 center, float degrees, Vec3 size, Rgba c) {
        // The box is built at the origin and turned before it is moved, so it tilts about its own
        // centre.
        b.Push(Mat4::TRS(center, Quat::AngleAxis(degrees, Vec3::Right()), Vec3::One()));
        b.Box({}, size, c);
        b.Pop();
    };
    tilted({0, 2.8f, 0.1f}, 15, {0.9f, 1.4f, 1.0f}, color);    // neck, leaning forward
    tilted({0, 3.4f, 0.75f}, 28, {0.8f, 0.7f, 1.6f}, color);   // head, nose down
    tilted({0, 3.0f, -0.42f}, 15, {0.28f, 1.6f, 0.3f}, base);  // mane
    for (float x : {-0.22f, 0.22f}) {
        b.Frustum({x, 3.72f, 0.2f}, 0.16f, 0, 0.45f, color, 5);            // ears
        // The head's half width is 0.4 and the eyes are centred at 0.22 * 1.95 = 0.429, so they
        // stick out of its sides.
        b.Box({x * 1.95f, 3.55f, 0.95f}, {0.06f, 0.14f, 0.14f}, kRubber);  // eyes
    }
    Model model{"Knight", {}};
    model.parts.push_back({"Figure", b.Build(), {}, {}, false});
    return model;
}

}  // namespace models
