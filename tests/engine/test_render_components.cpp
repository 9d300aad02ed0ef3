/*
 * Covers the components that feed the renderer without drawing anything: materials, mesh
 * renderers, particle bursts, the gathered frame and the fog and sky settings. Tests with scene
 * objects build them inside world.Build and then use the pointers they kept. Time moves only
 * through world.Step, so particle ages and positions follow from the number of steps and the step
 * length. RenderScene::Gather takes a snapshot, which has to be gathered again after the scene
 * changes.
 */
#include <gtest/gtest.h>

#include "engine/assets/primitives.h"
#include "engine/headless_world.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/render/render_scene.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"

using namespace engine;

TEST(Material, NamedColorsShareTheBaseColorAndEmission) {
    Material m("Road");
    m.SetColor("_Color", {1, 0, 0});
    m.SetColor("_EmissionColor", {0, 1, 0});
    // A name that merely begins with _Color is stored on its own; the check on m.color below would
    // see blue if it were matched by prefix.
    m.SetColor("_Color_fog", {0, 0, 1});
    EXPECT_EQ(m.color, Rgba(1, 0, 0));
    EXPECT_EQ(m.emission, Rgba(0, 1, 0));
    EXPECT_EQ(m.GetColor("_Color_fog"), Rgba(0, 0, 1));
    EXPECT_TRUE(m.HasColor("_Color"));
    EXPECT_FALSE(m.HasColor("_GroundColor"));
    // The second argument is returned only when the name was never set, so a caller can tell a
    // missing colour from a stored one.
    EXPECT_EQ(m.GetColor("_GroundColor", Rgba::White()), Rgba::White());
    m.SetFloat("_Glossiness", 0.5f);
    m.SetVector("_Wind", {1, 2, 3});
    EXPECT_EQ(m.GetFloat("_Glossiness"), 0.5f);
    EXPECT_EQ(m.GetVector("_Wind"), Vec3(1, 2, 3));
    EXPECT_EQ(m.GetFloat("_Missing", 7), 7);
}

TEST(MeshRendererMaterial, OwnCopyLeavesTheSharedMaterialAlone) {
    HeadlessWorld world;
    auto shared = std::make_shared<Material>("Block", MaterialKind::Lit, Rgba::White());
    MeshRenderer* a = nullptr;
    MeshRenderer* b = nullptr;
    world.Build([&](Scene& s) {
        a = &s.CreateObject("a").AddComponent<MeshRenderer>(BoxMesh(), shared);
        b = &s.CreateObject("b").AddComponent<MeshRenderer>(BoxMesh(), shared);
    });
    // The first call to material() gives this renderer its own copy and puts it in sharedMaterial.
    // The original and the other renderer stay white.
    a->material().color = {1, 0, 0};
    EXPECT_EQ(shared->color, Rgba::White());
    EXPECT_EQ(b->sharedMaterial->color, Rgba::White());
    EXPECT_EQ(a->sharedMaterial->color, Rgba(1, 0, 0));
    a->material().color = {0, 1, 0};  // the same copy from now on
    EXPECT_EQ(a->sharedMaterial->color, Rgba(0, 1, 0));

    // Cloning has to duplicate a material that belongs to one renderer, or recolouring the clone
    // would recolour the source as well. Meshes keep the same pointer.
    GameObject& clone = Template::Of(a->gameObject()).Instantiate(a->scene(), nullptr);
    auto* copy = clone.GetComponent<MeshRenderer>();
    EXPECT_EQ(copy->mesh, a->mesh) << "meshes are shared";
    EXPECT_NE(copy->sharedMaterial, a->sharedMaterial) << "an own material is copied";
    EXPECT_EQ(copy->sharedMaterial->color, Rgba(0, 1, 0));
}

TEST(ParticleBurstTest, BurstFadesAndEndsAfterItsLifetime) {
    HeadlessWorld world(0.1f);
    ParticleBurst* burst = nullptr;
    world.Build([&](Scene& s) {
        GameObject& o = s.CreateObject("Sparks");
        o.transform().localPosition = {10, 0, 0};
        burst = &o.AddComponent<ParticleBurst>();
        burst->count = 12;
        burst->lifetime = 1;
        burst->speed = 2;
        burst->color = {1, 0.5f, 0, 1};
        burst->material = std::make_shared<Material>("Glow", MaterialKind::Unlit);
        burst->material->SetColor("_TintColor", {1, 1, 1, 0.5f});
    });
    // Before Play there are no particles and therefore no box, so callers must test the optional.
    EXPECT_FALSE(burst->worldBounds());
    burst->Play();
    // Play emits the whole burst at once; no step is needed before the particles can be read.
    ASSERT_EQ(burst->particles().size(), 12u);
    EXPECT_FALSE(burst->isEmitting()) << "no rate: a single burst";
    // The burst's alpha of 1 is multiplied by the tint's 0.5.
    EXPECT_EQ(burst->ParticleColor(burst->particles()[0]).a, 0.5f);

    // Five steps of 0.1 s make 0.5 s. The particles have travelled 2 * 0.5 = 1 unit, and with half
    // the lifetime left alpha is 0.5 * 0.5 = 0.25.
    world.Step(5);
    for (const Particle& p : burst->particles()) {
        EXPECT_NEAR(Vec3::Distance(p.position, {10, 0, 0}), 1.0f, 1e-3f) << "speed 2 for 0.5 s";
        EXPECT_NEAR(burst->ParticleColor(p).a, 0.25f, 1e-3f) << "half its life gone";
    }
    auto b = burst->worldBounds();
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->Contains({10, 0, 0}));

    // Eleven steps in total make 1.1 s, past the lifetime of 1 s.
    world.Step(6);
    EXPECT_TRUE(burst->particles().empty());
    EXPECT_FALSE(burst->isAlive());
}

TEST(ParticleBurstTest, RateKeepsEmittingUntilStoppedAndDeactivationClears) {
    HeadlessWorld world(0.1f);
    ParticleBurst* glow = nullptr;
    world.Build([&](Scene& s) {
        glow = &s.CreateObject("Lamp glow").AddComponent<ParticleBurst>();
        glow->count = 0;
        // 20 a second at 0.1 s a step is 2 per frame, so ten frames give 20 particles.
        glow->rate = 20;
        glow->lifetime = 10;
        glow->playOnStart = true;
    });
    world.Step(10);  // started in the first frame, 2 a frame from then on
    EXPECT_EQ(glow->particles().size(), 20u);
    // Stop ends emission but leaves living particles alone. With a lifetime of 10 s none of them
    // expires in the five steps that follow.
    glow->Stop();
    world.Step(5);
    EXPECT_EQ(glow->particles().size(), 20u);
    // Deactivation empties the list at once, without waiting for a step.
    glow->gameObject().SetActive(false);
    EXPECT_TRUE(glow->particles().empty());
}

TEST(ParticleBurstTest, DirectionsStayInsideTheCone) {
    HeadlessWorld world;
    ParticleBurst* fountain = nullptr;
    world.Build([&](Scene& s) {
        fountain = &s.CreateObject("Fountain").AddComponent<ParticleBurst>();
        fountain->spreadAngle = 30;
        fountain->speed = 1;
        fountain->count = 200;
    });
    fountain->Play();
    // At speed 1 the y component equals the cosine of the angle from straight up, so y >=
    // cos(30°), about 0.866, means at most 30° off the axis.
    for (const Particle& p : fountain->particles())
        ASSERT_GE(p.velocity.y, std::cos(30 * kDegToRad) - 1e-4f);
}

TEST(RenderSceneTest, GathersWhatIsDrawnAndPicksTheSun) {
    HeadlessWorld world;
    Light* sun = nullptr;
    Light* moon = nullptr;
    world.Build([&](Scene& s) {
        GameObject& board = s.CreateObject("Board");
        board.AddComponent<MeshRenderer>(BoxMesh({12, 1, 12}), nullptr);
        board.CreateChild("Hidden").AddComponent<MeshRenderer>(BoxMesh(), nullptr).visible = false;
        GameObject& off = board.CreateChild("Off");
        off.AddComponent<SpriteRenderer>();
        off.SetActive(false);
        board.CreateChild("Marker").AddComponent<SpriteRenderer>();
        // This line has no points and the burst below never plays, yet both are counted: gathering
        // lists active, visible components, whether or not they have anything to show yet.
        board.CreateChild("Path").AddComponent<LineRenderer>();
        board.CreateChild("Sparks").AddComponent<ParticleBurst>();
        moon = &s.CreateObject("Moon").AddComponent<Light>();
        moon->type = LightType::Directional;
        sun = &s.CreateObject("Sun").AddComponent<Light>();
        sun->type = LightType::Directional;
        s.CreateObject("Lamp").AddComponent<Light>().range = 20;
    });
    RenderScene frame = RenderScene::Gather(world.engine);
    EXPECT_EQ(frame.meshes.size(), 1u);
    EXPECT_EQ(frame.sprites.size(), 1u);
    EXPECT_EQ(frame.lines.size(), 1u);
    EXPECT_EQ(frame.particles.size(), 1u);
    EXPECT_EQ(frame.pointLights.size(), 1u);
    EXPECT_EQ(frame.sun, moon) << "without settings, the first directional light";
    EXPECT_EQ(frame.settings, &RenderSettings::Defaults());
    ASSERT_TRUE(frame.bounds);
    // The board is 12 wide, so nothing else that was gathered widens the box in x.
    EXPECT_NEAR(frame.bounds->size.x, 12, 1e-4f);

    // The settings sit on the sun's own object; Gather finds them there, and their sun wins over
    // the first directional light.
    auto& settings = sun->gameObject().AddComponent<RenderSettings>();
    settings.sun = sun;
    frame = RenderScene::Gather(world.engine);
    EXPECT_EQ(frame.sun, sun);
    EXPECT_EQ(frame.settings, &settings);
}

TEST(RenderSettingsTest, FogAndSkyFollowTheSettings) {
    RenderSettings s;
    EXPECT_EQ(s.FogAmount(1000), 0) << "fog off";
    s.fog = true;
    s.fogMode = FogMode::Linear;
    s.fogStart = 100;
    s.fogEnd = 200;
    EXPECT_EQ(s.FogAmount(50), 0);
    // Linear fog at 150 is (150 - 100) / (200 - 100) = 0.5; outside start and end it is held at 0
    // and 1.
    EXPECT_NEAR(s.FogAmount(150), 0.5f, 1e-6f);
    EXPECT_EQ(s.FogAmount(300), 1);
    s.fogMode = FogMode::Exponential;
    s.fogDensity = 0.01f;
    // Density times distance is 0.01 * 100 = 1, giving 1 - 1/e, about 0.632. The squared mode
    // gives the same value here because 1 squared is still 1.
    EXPECT_NEAR(s.FogAmount(100), 1 - std::exp(-1.0f), 1e-5f);
    s.fogMode = FogMode::ExponentialSquared;
    EXPECT_NEAR(s.FogAmount(100), 1 - std::exp(-1.0f), 1e-5f);

    // Without a skybox the horizon comes from the settings; once a material is set, its
    // _GroundColor takes precedence.
    EXPECT_EQ(s.SkyHorizon(), s.horizonColor);
    s.skybox = std::make_shared<Material>("Sky", MaterialKind::Unlit);
    s.skybox->SetColor("_GroundColor", {0.1f, 0.1f, 0.2f});
    EXPECT_EQ(s.SkyHorizon(), Rgba(0.1f, 0.1f, 0.2f));
    EXPECT_EQ(s.SkyTop(), s.skyColor) << "no _SkyColor on the material: the setting";
}
