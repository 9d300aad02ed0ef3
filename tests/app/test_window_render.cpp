#include <gtest/gtest.h>

#include <memory>

#include "app/window/window_app.h"
#include "engine/assets/board_models.h"
#include "engine/assets/palette.h"
#include "engine/assets/primitives.h"
#include "engine/assets/symbols.h"
#include "engine/camera.h"
#include "engine/headless_world.h"
#include "engine/input/input.h"
#include "engine/render/camera_target.h"
#include "engine/render/capture.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"

using namespace engine;
using tileways::window::WindowApp;
using tileways::window::WindowError;
using tileways::window::WindowOptions;

namespace {

constexpr Rgba kBlockColor{0.2f, 0.35f, 0.9f};
constexpr Rgba kAmbient{0.4f, 0.4f, 0.4f};
constexpr float kSunIntensity = 0.8f;
constexpr float kPitch = 50;  // the sun's

// What a surface facing straight up shows: its color under the ambient light and the sun.
Rgba LitFromAbove(Rgba base) {
    float light = kAmbient.r + kSunIntensity * std::sin(kPitch * kDegToRad);
    return {base.r * light, base.g * light, base.b * light};
}

GameObject& AddMesh(Scene& s, const char* name, std::shared_ptr<Mesh> mesh, Vec3 at,
                    Rgba color = Rgba::White()) {
    GameObject& o = s.CreateObject(name);
    o.transform().localPosition = at;
    o.AddComponent<MeshRenderer>(std::move(mesh),
                                 std::make_shared<Material>(name, MaterialKind::Lit, color));
    return o;
}

Camera& AddCamera(Scene& s, const char* name, Vec3 at, Vec3 lookAt) {
    GameObject& o = s.CreateObject(name);
    o.transform().localPosition = at;
    o.transform().LookAt(lookAt);
    return o.AddComponent<Camera>();
}

void AddDaylight(Scene& s) {
    GameObject& env = s.CreateObject("Environment");
    env.AddComponent<RenderSettings>().ambientColor = kAmbient;
    env.transform().localRotation = Quat::Euler(kPitch, 30, 0);
    auto& sun = env.AddComponent<Light>();
    sun.type = LightType::Directional;
    sun.intensity = kSunIntensity;
    sun.shadows = true;
}

class WindowRender : public ::testing::Test {
protected:
    void SetUp() override {
        WindowOptions options;
        options.title = "Tileways render test";
        options.hidden = true;
        options.vsync = false;
        try {
            app = std::make_unique<WindowApp>(world.engine, options);
        } catch (const WindowError& e) {
            GTEST_SKIP() << "no display to render on: " << e.what();
        }
    }
    void TearDown() override { app.reset(); }  // the window goes before the world

    PixelBuffer Screenshot() {
        auto image = world.engine.GetSubsystem<FrameCapture>()->CaptureScreen();
        EXPECT_TRUE(image);
        return image.value_or(PixelBuffer{});
    }

    // The mean color of the 3 x 3 pixels around where `camera` sees `world` point.
    Rgba ColorAt(const PixelBuffer& image, const Camera& camera, Vec3 point) {
        Vec3 sp = camera.WorldToScreenPoint(point);
        const Screen& screen = Screen::Current(world.engine);
        int x = static_cast<int>(sp.x / screen.width * image.width);
        int y = image.height - 1 - static_cast<int>(sp.y / screen.height * image.height);
        Rgba sum{0, 0, 0, 0};
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                Rgba c = image.At(x + dx, y + dy);
                sum = {sum.r + c.r / 9, sum.g + c.g / 9, sum.b + c.b / 9, sum.a + c.a / 9};
            }
        return sum;
    }

    HeadlessWorld world;
    std::unique_ptr<WindowApp> app;
};

void ExpectNear(Rgba actual, Rgba expected, const char* what, float tolerance = 0.06f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}

}  // namespace

TEST_F(WindowRender, RoadGrassAndBlockShowTheirColorsWhereTheyAre) {
    Camera* camera = nullptr;
    world.Build([&](Scene& s) {
        AddDaylight(s);
        AddMesh(s, "Road", RoadTileMesh(RoadShape::I, 0), {0, 0, 0});
        AddMesh(s, "Grass", GrassTileMesh(0), {12, 0, 0});
        AddMesh(s, "Block", BoxMesh({8, 3, 8}), {-12, 1.5f, 0}, kBlockColor);
        camera = &AddCamera(s, "Main Camera", {0, 40, -35}, {0, 0, 0});
        camera->gameObject().tag = Camera::kMainCameraTag;
        camera->fieldOfView = 40;
    });
    app->RunFrame(1.0f / 60);
    PixelBuffer image = Screenshot();
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);

    ExpectNear(ColorAt(image, *camera, {0, 0, 0}), LitFromAbove(palette::kAsphalt), "asphalt");
    ExpectNear(ColorAt(image, *camera, {12, -0.06f, 0}), LitFromAbove(palette::kGrass), "grass");
    ExpectNear(ColorAt(image, *camera, {-12, 3, 0}), LitFromAbove(kBlockColor), "block");
    ExpectNear(image.At(640, 2), RenderSettings::Defaults().SkyHorizon(), "sky below the horizon");
}

TEST_F(WindowRender, SpritesAndLinesDrawUnlitInTheirColors) {
    Camera* camera = nullptr;
    world.Build([&](Scene& s) {
        AddDaylight(s);
        AddMesh(s, "Grass", GrassTileMesh(0), {0, 0, 0});
        GameObject& marker = s.CreateObject("Marker");
        marker.transform().localPosition = {0, 0, 0};
        auto& sprite = marker.AddComponent<SpriteRenderer>();
        sprite.sprite = SymbolTexture(MarkerSymbol::Circle);
        sprite.color = {1, 0.85f, 0.1f};
        sprite.size = {6, 6};
        auto& line = s.CreateObject("Path").AddComponent<LineRenderer>();
        line.SetPositions({{-5, 0.5f, -4.5f}, {5, 0.5f, -4.5f}});
        line.width = 1.5f;
        line.startColor = {1, 0, 0};
        line.endColor = {0, 0, 1};
        GameObject& sparks = s.CreateObject("Sparks");
        sparks.transform().localPosition = {4, 2, 4};  // drawn, away from the pixels looked at
        sparks.AddComponent<ParticleBurst>().playOnStart = true;
        camera = &AddCamera(s, "Main Camera", {0, 25, -12}, {0, 0, 0});
        camera->gameObject().tag = Camera::kMainCameraTag;
    });
    app->RunFrame(1.0f / 60);
    PixelBuffer image = Screenshot();
    ExpectNear(ColorAt(image, *camera, {0, 0, 0}), {1, 0.85f, 0.1f}, "marker symbol");
    ExpectNear(ColorAt(image, *camera, {2.7f, 0, 2.7f}), LitFromAbove(palette::kGrass),
               "grass outside the circle");
    ExpectNear(ColorAt(image, *camera, {-4.6f, 0.5f, -4.5f}), {0.96f, 0, 0.04f}, "line start",
               0.1f);
    ExpectNear(ColorAt(image, *camera, {4.6f, 0.5f, -4.5f}), {0.04f, 0, 0.96f}, "line end", 0.1f);
}

TEST_F(WindowRender, SecondCameraRendersIntoItsTexture) {
    auto target = std::make_shared<RenderTexture>(RenderTexture{64, 48, "Picture"});
    Camera* pictureCamera = nullptr;
    world.Build([&](Scene& s) {
        AddDaylight(s);
        AddMesh(s, "Block", BoxMesh({8, 3, 8}), {0, 1.5f, 0}, kBlockColor);
        AddCamera(s, "Main Camera", {0, 30, -30}, {0, 0, 0}).gameObject().tag =
            Camera::kMainCameraTag;
        pictureCamera = &AddCamera(s, "Picture Camera", {0, 20, -0.01f}, {0, 0, 0});
        auto& into = pictureCamera->gameObject().AddComponent<CameraTarget>();
        into.texture = target;
        into.background = Rgba{1, 0, 1};
    });
    auto* capture = world.engine.GetSubsystem<FrameCapture>();
    EXPECT_FALSE(capture->CaptureRenderTexture(*target)) << "nothing drawn yet";
    app->RunFrame(1.0f / 60);
    auto picture = capture->CaptureRenderTexture(*target);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, 64);
    ASSERT_EQ(picture->height, 48);
    ExpectNear(picture->At(32, 24), LitFromAbove(kBlockColor), "block seen from above");
    ExpectNear(picture->At(1, 1), {1, 0, 1}, "background");
    EXPECT_NE(app->renderer().TextureName(*target), 0u);
}

TEST_F(WindowRender, HooksSeeEventsFirstAndOverlaysDrawEveryFrame) {
    world.Build([](Scene&) {});
    int overlays = 0;
    std::vector<SDL_Keycode> seenBySecond;
    app->AddOverlay([&] { ++overlays; });
    app->AddEventHook(
        [](const SDL_Event& e) { return e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_a; });
    app->AddEventHook([&](const SDL_Event& e) {
        if (e.type == SDL_KEYDOWN) seenBySecond.push_back(e.key.keysym.sym);
        return false;
    });
    for (SDL_Keycode key : {SDLK_a, SDLK_b}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    EXPECT_TRUE(app->RunFrame(1.0f / 60));
    EXPECT_TRUE(app->RunFrame(1.0f / 60));
    EXPECT_EQ(overlays, 2);
    EXPECT_EQ(seenBySecond, std::vector<SDL_Keycode>{SDLK_b});
    const Input& input = Input::Of(world.engine);
    EXPECT_TRUE(input.GetKey(Key::B));
    EXPECT_FALSE(input.GetKey(Key::A)) << "consumed by the first hook";

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(app->RunFrame(1.0f / 60));
}
