/*
 * Builds small scenes in a headless world, draws them through a hidden window and compares
 * captured pixels with colors worked out in the tests. In a typical drawing test the fixture opens
 * the window, the scene is built, at least one frame is run, and only then is the screen or a
 * texture captured. World points are projected through the scene's own camera to find the pixels
 * to compare. Tests about merged meshes and resting shadows also count frames against the
 * batcher's settling time. The last two tests check renderer options and view culling and open no
 * window.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/window/frame_view.h"
#include "app/window/gl_renderer.h"
#include "app/window/mesh_batcher.h"
#include "app/window/mesh_programs.h"
#include "app/window/window_app.h"
#include "engine/assets/primitives.h"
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
#include "models/board_models.h"
#include "models/palette.h"
#include "models/symbols.h"

using namespace engine;
using namespace models;
using tileways::window::MeshBatcher;
using tileways::window::RendererOptions;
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
    // The sine is the sun's direction against an upward normal, so the sun's yaw plays no part.
    // Here it is 0.4 + 0.8 * 0.766, about 1.01, so the block's blue of 0.9 is expected at about
    // 0.91. Only the red of the ambient color is read, which works because kAmbient is grey.
    float light = kAmbient.r + kSunIntensity * std::sin(kPitch * kDegToRad);
    return {base.r * light, base.g * light, base.b * light};
}

// Makes a new lit material on each call, so two meshes added this way never share one. A test that
// wants a shared material has to add the MeshRenderer itself.
GameObject& AddMesh(Scene& s, const char* name, std::shared_ptr<Mesh> mesh, Vec3 at,
                    Rgba color = Rgba::White()) {
    GameObject& o = s.CreateObject(name);
    o.transform().localPosition = at;
    o.AddComponent<MeshRenderer>(std::move(mesh),
                                 std::make_shared<Material>(name, MaterialKind::Lit, color));
    return o;
}

// Where the sun's ray through `point` meets the ground (y = 0).
Vec3 OnGroundBelow(const Light& sun, Vec3 point) {
    Vec3 dir = sun.direction().Normalized();
    // Steps along the ray until its height is used up. With the sun 50 degrees down, a point at y
    // = 10 travels 10 / 0.766, about 13.05, and lands about 8.4 away horizontally. The direction
    // must point downward: a level ray would divide by zero.
    return point + dir * (point.y / -dir.y);
}

Camera& AddCamera(Scene& s, const char* name, Vec3 at, Vec3 lookAt) {
    GameObject& o = s.CreateObject(name);
    o.transform().localPosition = at;
    // The position is set first because the rotation toward the target depends on where the camera
    // stands.
    o.transform().LookAt(lookAt);
    return o.AddComponent<Camera>();
}

// Settings and sun sit on one object, whose rotation gives the light its direction. The intensity,
// pitch and ambient color must stay the constants that LitFromAbove uses, or the expected colors
// no longer match the scene.
void AddDaylight(Scene& s) {
    GameObject& env = s.CreateObject("Environment");
    env.AddComponent<RenderSettings>().ambientColor = kAmbient;
    env.transform().localRotation = Quat::Euler(kPitch, 30, 0);
    auto& sun = env.AddComponent<Light>();
    sun.type = LightType::Directional;
    sun.intensity = kSunIntensity;
    sun.shadows = true;
}

// Gives each test its own world and hidden window. The window app is created on the world's engine
// before the test body fills the scene.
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
            // The skip returns from SetUp with app still null. The test body is then not run, and
            // the reset in TearDown does nothing on a null pointer.
            GTEST_SKIP() << "no display to render on: " << e.what();
        }
    }
    void TearDown() override { app.reset(); }  // the window goes before the world

    void Frames(int count) {
        // A fixed step of 1/60 second keeps the simulated time independent of how fast the machine
        // draws.
        for (int i = 0; i < count; ++i) app->RunFrame(1.0f / 60);
    }

    PixelBuffer Screenshot() {
        auto image = world.engine.GetSubsystem<FrameCapture>()->CaptureScreen();
        // A fatal ASSERT can't be used in a function that returns a value, so a failed capture is
        // recorded here and the test goes on with an empty buffer.
        EXPECT_TRUE(image);
        return image.value_or(PixelBuffer{});
    }

    // The mean color of the 3 x 3 pixels around where `camera` sees `world` point.
    Rgba ColorAt(const PixelBuffer& image, const Camera& camera, Vec3 point) {
        // Screen coordinates are scaled by the image size over the screen size, so the two need
        // not be equal. Screen y grows upward while image rows run downward: in a 720-row image of
        // a 720-high screen, y = 360 becomes row 359. Nothing is clamped, so the point must
        // project at least one pixel inside the image border.
        Vec3 sp = camera.WorldToScreenPoint(point);
        const Screen& screen = Screen::Current(world.engine);
        int x = static_cast<int>(sp.x / screen.width * image.width);
        int y = image.height - 1 - static_cast<int>(sp.y / screen.height * image.height);
        Rgba sum{0, 0, 0, 0};
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                Rgba c = image.At(x + dx, y + dy);
                // Each of the nine pixels adds a ninth, which evens out a single odd pixel. The
                // point should therefore lie away from color edges.
                sum = {sum.r + c.r / 9, sum.g + c.g / 9, sum.b + c.b / 9, sum.a + c.a / 9};
            }
        return sum;
    }

    // Declared before app because app is built on this engine; members are destroyed in reverse
    // order, so the world also outlives the app without TearDown.
    HeadlessWorld world;
    std::unique_ptr<WindowApp> app;
};

// Compares red, green and blue but not alpha. The default tolerance of 0.06 is about 15 steps of
// 255.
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
        AddMesh(s, "Road", RoadTileMesh(RoadType::I, 0), {0, 0, 0});
        AddMesh(s, "Grass", GrassTileMesh(0), {12, 0, 0});
        // The box is 3 high and centered at y = 1.5, so it stands on the ground with its top at y
        // = 3, the height sampled below.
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
    // The camera looks down by about 49 degrees, so with a field of view of 40 even the top rows
    // look more than 28 degrees below level. Those rays pass beyond the small tiles, and the
    // background there must show the horizon color.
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
    // The 6 x 6 sprite reaches 3 units each way, so this point is inside its square. It is about
    // 3.8 from the center, outside a circle of radius 3, so the corner must let the grass show
    // through.
    ExpectNear(ColorAt(image, *camera, {2.7f, 0, 2.7f}), LitFromAbove(palette::kGrass),
               "grass outside the circle");
    // The line runs from x = -5 to 5, so x = -4.6 is 4% along it: 0.96 red and 0.04 blue. The
    // other end mirrors this at 96%. Sampling slightly inside the ends keeps the 3 x 3 pixels on
    // the line.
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
        // The small offset in z keeps the view direction from being exactly parallel to the
        // vertical axis, where the camera's turn around that direction would be undefined.
        pictureCamera = &AddCamera(s, "Picture Camera", {0, 20, -0.01f}, {0, 0, 0});
        auto& into = pictureCamera->gameObject().AddComponent<CameraTarget>();
        into.texture = target;
        into.background = Rgba{1, 0, 1};
    });
    auto* capture = world.engine.GetSubsystem<FrameCapture>();
    // Before the first frame the capture must report failure rather than return a blank picture.
    EXPECT_FALSE(capture->CaptureRenderTexture(*target)) << "nothing drawn yet";
    app->RunFrame(1.0f / 60);
    auto picture = capture->CaptureRenderTexture(*target);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, 64);
    ASSERT_EQ(picture->height, 48);
    ExpectNear(picture->At(32, 24), LitFromAbove(kBlockColor), "block seen from above");
    ExpectNear(picture->At(1, 1), {1, 0, 1}, "background");
    // Zero is never the name of an OpenGL texture object, so a nonzero value shows that the
    // renderer holds a texture for this target.
    EXPECT_NE(app->renderer().TextureName(*target), 0u);
}

TEST_F(WindowRender, HooksSeeEventsFirstAndOverlaysDrawEveryFrame) {
    world.Build([](Scene&) {});
    int overlays = 0;
    std::vector<SDL_Keycode> seenBySecond;
    // The overlay and the second hook refer to locals of this test, so no frame may run after the
    // body returns.
    app->AddOverlay([&] { ++overlays; });
    app->AddEventHook(
        [](const SDL_Event& e) { return e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_a; });
    // Returning false passes the event on. The first hook returns true for A, so only B arrives
    // here and then reaches the input.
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
    // B still counts as held in the second frame because no key-up event was ever pushed.
    EXPECT_TRUE(input.GetKey(Key::B));
    EXPECT_FALSE(input.GetKey(Key::A)) << "consumed by the first hook";

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(app->RunFrame(1.0f / 60));
}

TEST_F(WindowRender, MeshesAtRestAreMergedAndDrawAsTheyDidAlone) {
    world.Build([&](Scene& s) {
        AddDaylight(s);
        auto shared = std::make_shared<Material>("Board");
        for (int i = 0; i < 4; ++i) {
            GameObject& tile = s.CreateObject("Road");
            // Places the four tiles side by side at x = -18, -6, 6 and 18, each turned a further
            // 90 degrees, so merging has to apply both position and rotation correctly.
            tile.transform().localPosition = {12.0f * i - 18, 0, 0};
            tile.transform().localRotation = Quat::Euler(0, 90.0f * i, 0);
            tile.AddComponent<MeshRenderer>(RoadTileMesh(RoadType::L, i % 2), shared);
        }
        // Turned inside out by its scale: its faces must still face up once merged.
        GameObject& mirrored = s.CreateObject("Mirrored");
        mirrored.transform().localPosition = {-6, 0, 12};
        mirrored.transform().localScale = {-1, 1, 1};
        mirrored.AddComponent<MeshRenderer>(RoadTileMesh(RoadType::T, 0), shared);
        AddMesh(s, "Block", BoxMesh({4, 4, 4}), {8, 2, 12}, kBlockColor);
        Camera& camera = AddCamera(s, "Main Camera", {0, 45, -30}, {0, 0, 4});
        camera.gameObject().tag = Camera::kMainCameraTag;
        camera.fieldOfView = 50;
    });
    Frames(1);
    // This must hold before the first picture is taken; otherwise both pictures could show merged
    // meshes and the comparison would prove nothing.
    ASSERT_EQ(app->renderer().mergedRenderers(), 0) << "nothing has rested yet";
    const PixelBuffer alone = Screenshot();
    Frames(MeshBatcher::kSettleFrames);
    // Four road tiles, the mirrored one and the block make six. The block counts too, although its
    // material is its own.
    EXPECT_EQ(app->renderer().mergedRenderers(), 6);
    const PixelBuffer merged = Screenshot();
    ASSERT_EQ(merged.rgba.size(), alone.rgba.size());

    // Vertices moved on the CPU rather than the GPU may round an edge pixel the other way.
    int differing = 0;
    // Walks the pixels four channels at a time and skips alpha. The break counts a pixel once even
    // if several channels differ by more than 8. For 1280 x 720 the limit is 921 pixels, 0.1% of
    // the picture.
    for (std::size_t i = 0; i < alone.rgba.size(); i += 4)
        for (std::size_t c = i; c < i + 3; ++c)
            if (std::abs(int(alone.rgba[c]) - int(merged.rgba[c])) > 8) {
                ++differing;
                break;
            }
    EXPECT_LT(differing, alone.width * alone.height / 1000);
}

TEST_F(WindowRender, ShadowsFollowWhatMovesAndAreNotRedrawnWhileNothingDoes) {
    Camera* camera = nullptr;
    GameObject* post = nullptr;
    const Light* sun = nullptr;
    world.Build([&](Scene& s) {
        AddDaylight(s);
        AddMesh(s, "Ground", PlaneMesh({80, 80}), {0, 0, 0}, palette::kGrass);
        post = &AddMesh(s, "Post", BoxMesh({2, 10, 2}), {-12, 5, 0});
        camera = &AddCamera(s, "Main Camera", {0, 70, -20}, {0, 0, 0});
        camera->gameObject().tag = Camera::kMainCameraTag;
    });
    sun = world.engine.FindObjectOfType<Light>();
    ASSERT_TRUE(sun);
    // Most of the way from the post's foot to the shadow of its top.
    auto shadowOf = [&](Vec3 foot) {
        // The top of the 10-high post throws its shadow about 8.4 from the foot, so 0.7 of the way
        // is about 5.9: clear of the post, which is 1 from its center to each side, and short of
        // the shadow's tip.
        return Vec3::Lerp(foot, OnGroundBelow(*sun, foot + Vec3(0, 10, 0)), 0.7f);
    };
    const Rgba lit = LitFromAbove(palette::kGrass);
    // Takes a new screenshot on every call, so it can be asked again after more frames. A drop in
    // green of more than 0.2 from sunlit grass counts as shadow.
    auto shaded = [&](Vec3 at) { return ColorAt(Screenshot(), *camera, at).g < lit.g - 0.2f; };
    const Vec3 first = shadowOf({-12, 0, 0}), second = shadowOf({12, 0, 0});

    Frames(1);
    EXPECT_TRUE(shaded(first));
    EXPECT_FALSE(shaded(second));
    Frames(MeshBatcher::kSettleFrames + 1);
    // The count is read only after the settling frames, so shadow drawing that belongs to coming
    // to rest is not mistaken for a needless redraw.
    const int renders = app->renderer().shadowRenders();
    Frames(20);
    EXPECT_EQ(app->renderer().shadowRenders(), renders) << "nothing moved";
    EXPECT_TRUE(shaded(first));

    post->transform().localPosition = {12, 5, 0};
    Frames(1);
    // By now the post's shadow belongs to the resting layer, so the first frame after the move
    // must also clear it from the old place.
    EXPECT_FALSE(shaded(first));
    EXPECT_TRUE(shaded(second)) << "drawn over the resting layer while it moves";
    Frames(MeshBatcher::kSettleFrames + 1);
    EXPECT_TRUE(shaded(second)) << "part of the resting layer once it rests";
}

TEST_F(WindowRender, LampLightsEveryMeshItReachesEvenFromBeyondItsEdge) {
    Camera* camera = nullptr;
    world.Build([&](Scene& s) {
        GameObject& env = s.CreateObject("Environment");
        env.AddComponent<RenderSettings>().ambientColor = {0.2f, 0.2f, 0.2f};
        // Two halves of the floor; the lamp stands over the right one.
        AddMesh(s, "Left", PlaneMesh({12, 12}), {-6, 0, 0});
        AddMesh(s, "Right", PlaneMesh({12, 12}), {6, 0, 0});
        GameObject& lamp = s.CreateObject("Lamp");
        // The lamp is 0.5 to the right of the seam at x = 0 with a range of 6. The point at x = -1
        // is about 1.6 away and must be lit; the one at x = -10 is out of range and keeps the
        // ambient 0.2.
        lamp.transform().localPosition = {0.5f, 0.5f, 0};
        auto& light = lamp.AddComponent<Light>();
        light.range = 6;
        light.intensity = 3;
        camera = &AddCamera(s, "Main Camera", {0, 30, -10}, {0, 0, 0});
        camera->gameObject().tag = Camera::kMainCameraTag;
    });
    // The first pass looks at the meshes drawn alone, the second after enough further frames for
    // them to be merged, so the lamp must reach across the seam both ways.
    for (int frames : {1, MeshBatcher::kSettleFrames}) {
        Frames(frames);
        PixelBuffer image = Screenshot();
        float near = ColorAt(image, *camera, {-1, 0, 0}).r;
        float far = ColorAt(image, *camera, {-10, 0, 0}).r;
        EXPECT_NEAR(far, 0.2f, 0.03f) << "out of the lamp's reach";
        EXPECT_GT(near, far + 0.15f) << "lit across the edge, after " << frames << " frames";
    }
}

TEST_F(WindowRender, EveryBuildOfTheMeshProgramsCompiles) {
    // Hardware takes the wider shadow kernel, which the software renderer of the tests never
    // asks for itself.
    for (int kernel : {0, 1}) {
        tileways::window::MeshPrograms programs(kernel);
        for (int bits = 0; bits < 16; ++bits) {
            // Each of the four bits sets one feature, the first one inverted: bits = 5 gives true,
            // true, false, true. Sixteen values cover every combination for each kernel.
            const tileways::window::MeshFeatures features{(bits & 8) == 0, (bits & 4) != 0,
                                                          (bits & 2) != 0, (bits & 1) != 0};
            EXPECT_NO_THROW(programs.Get(features)) << "kernel " << kernel << ", " << bits;
        }
    }
}

TEST(RendererOptions, SoftwareRenderersDrawWithoutMultisamplesAndWithCheaperShadows) {
    const RendererOptions asked{4, 2048, 1, true};
    struct Case {
        const char* renderer;
        bool software;
    };
    // The Radeon string contains "LLVM" and the Intel one "Mesa" although both are hardware, so
    // neither word alone may mark a renderer as software.
    for (const Case& c :
         {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
          Case{"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
          Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false}}) {
        const RendererOptions got = tileways::window::OptionsFor(c.renderer, asked);
        EXPECT_EQ(tileways::window::IsSoftwareRenderer(c.renderer), c.software) << c.renderer;
        EXPECT_EQ(got.msaaSamples, c.software ? 0 : 4) << c.renderer;
        EXPECT_EQ(got.shadowMapSize, c.software ? 1024 : 2048) << c.renderer;
        EXPECT_EQ(got.shadowKernelRadius, c.software ? 0 : 1) << c.renderer;
        EXPECT_EQ(got.smoothShadows, !c.software) << c.renderer;
    }
    // The software limit of 1024 only lowers a request: 2048 becomes 1024 above, while 512 stays
    // 512.
    EXPECT_EQ(tileways::window::OptionsFor("llvmpipe", {4, 512, 1, true}).shadowMapSize, 512)
        << "never larger than asked";
}

TEST(FrameViewCulling, SeesBoxesInViewAndNoneBehindAsideOrBeyondTheFarPlane) {
    HeadlessWorld world;
    Camera* camera = nullptr;
    world.Build([&](Scene& s) {
        camera = &AddCamera(s, "Eye", {0, 0, 0}, {0, 0, 10});
        camera->fieldOfView = 60;
        camera->farClipPlane = 100;
    });
    const tileways::window::FrameView view = tileways::window::ScreenViewOf(*camera, 1280, 720);
    struct Case {
        Vec3 centre;
        float size;
        bool seen;
        const char* what;
    };
    // The eye looks along +z, so negative z is behind it and z = 150 is past the far plane at 100.
    // The box around the eye has its center at the eye itself, so testing centers instead of whole
    // boxes would wrongly drop it.
    for (const Case& c : {Case{{0, 0, 20}, 2, true, "ahead"}, Case{{0, 0, -20}, 2, false, "behind"},
                          Case{{60, 0, 20}, 2, false, "far to the right"},
                          Case{{13, 0, 20}, 6, true, "across the right edge"},
                          Case{{0, 0, 150}, 2, false, "beyond the far plane"},
                          Case{{0, 0, 0}, 4, true, "around the eye"}})
        EXPECT_EQ(view.Sees(Bounds(c.centre, Vec3::One() * c.size)), c.seen) << c.what;
}
