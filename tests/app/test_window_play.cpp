#include <gtest/gtest.h>

#include <SDL.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/window/puzzle_window.h"
#include "board/grid_geometry.h"
#include "board/tile_navigator.h"
#include "board/tile_reach.h"
#include "catalogue/puzzle_ui_handler.h"
#include "engine/physics/physics_world.h"
#include "engine/render/capture.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_bounds.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/text_file.h"
#include "engine/ui/rect_transform.h"
#include "models/palette.h"
#include "paths/car_navigator.h"
#include "paths/path_palette.h"
#include "paths/start_block.h"
#include "tests/testkit/environment.h"
#include "tests/testkit/temp_dir.h"

using namespace engine;
using namespace models;
using tileways::window::PuzzleWindow;
using tileways::window::PuzzleWindowOptions;
using tileways::window::WindowError;

namespace {

constexpr GridDimensions kGrid = GridGeometry::BorderedGridSize();

// A road along row 2 from its start on column 2 to its finish on column 8; the tile of cell 43
// starts one row up, on 62, and must be slid back before the car can drive through.
const std::string kLevel =
    R"({"g":0,"f":0,"c":0,"d":{"x":19,"y":15},"r":[40,41,42,43,44,45,46],"rt":[],"rn":[],)"
    R"("mm":2,"mt":[],"rs":[40,41,42,62,44,45,46],"l":[],"h":[],)"
    R"("s":[{"s":[40],"f":[46],"c":0,"r":[]}],"u":[],"p":[],"m":[],"t":[],"a":null,"n":"slide"})";
constexpr std::int32_t kStart = 40, kGap = 43, kAside = 62, kFinish = 46;
constexpr std::int32_t kRoad = 44;   // a tile that never moves
constexpr std::int32_t kGrass = 24;  // beside the road, with nothing on it
constexpr int kMaxFramesToStart = 600;
constexpr int kStepsPerCell = 6;  // pointer motions per cell, as a hand moves a mouse

Vec3 Centre(std::int32_t cell) {
    return GridGeometry::GridToWorldPosition(cell, kGrid);
}

Rgba Times(Rgba a, Rgba b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

class WindowPlay : public ::testing::Test {
protected:
    void SetUp() override {
        PuzzleWindowOptions options;
        options.window.title = "Tileways play test";
        options.window.hidden = true;
        options.window.vsync = false;
        options.sound = false;
        options.useStoredSettings = false;
        try {
            game = std::make_unique<PuzzleWindow>(kLevel, LevelHandOver{"slide", "slide"}, options);
        } catch (const WindowError& e) {
            GTEST_SKIP() << "no display to play on: " << e.what();
        }
        PuzzleGameHandler* handler = game->handler();
        ASSERT_TRUE(handler);
        handler->onGameStarted().Add([this] { started = true; });
        handler->onGameWon().Add([this] { won = true; });
    }
    void TearDown() override { game.reset(); }

    void Frame() { game->app().RunFrame(1.0f / 60.0f); }

    void RunUntilStarted() {
        for (int i = 0; i < kMaxFramesToStart && !started; ++i) Frame();
        ASSERT_TRUE(started) << "the round never started";
        Frame();  // the frame drawn after the start
    }

    // The road's random debris off, so that pictures of the board are the same every time.
    void ClearDebris() {
        for (TileNavigator* tile : game->engine().FindObjectsOfType<TileNavigator>())
            for (GameObject* child : tile->gameObject().children())
                if (child->name == "debris") child->SetActive(false);
        for (int i = 0; i < 3; ++i) Frame();
    }

    // Where the window shows a world point, in SDL's window coordinates (y down).
    Vec2 WindowPoint(Vec3 world) {
        Vec3 screen = game->camera()->WorldToScreenPoint(world);
        const Screen& size = Screen::Current(game->engine());
        EXPECT_TRUE(screen.z > 0 && screen.x >= 0 && screen.y >= 0 && screen.x < size.width &&
                    screen.y < size.height)
            << "off the screen: " << world.x << " " << world.y << " " << world.z;
        return {screen.x, static_cast<float>(size.height) - screen.y};
    }

    void PushMouse(Uint32 type, Vec2 at) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<Sint32>(at.x);
            e.motion.y = static_cast<Sint32>(at.y);
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.x = static_cast<Sint32>(at.x);
            e.button.y = static_cast<Sint32>(at.y);
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    // Presses the left button over `from`, moves over each point in small steps and lets go,
    // one frame per event, as the window would see a player's hand.
    void MouseDrag(Vec3 from, const std::vector<Vec3>& through) {
        PushMouse(SDL_MOUSEBUTTONDOWN, WindowPoint(from));
        Frame();
        Vec3 last = from;
        for (Vec3 point : through) {
            for (int step = 1; step <= kStepsPerCell; ++step) {
                PushMouse(SDL_MOUSEMOTION,
                          WindowPoint(Vec3::Lerp(last, point, float(step) / kStepsPerCell)));
                Frame();
            }
            last = point;
        }
        PushMouse(SDL_MOUSEBUTTONUP, WindowPoint(last));
        Frame();
    }

    TileNavigator* TileOn(std::int32_t cell) {
        for (TileNavigator* tile : game->engine().FindObjectsOfType<TileNavigator>())
            if (tile->transform().position() == Centre(cell)) return tile;
        return nullptr;
    }

    // What a surface facing straight up shows of `base` under the scene's ambient light and
    // unshadowed sun.
    Rgba LitFromAbove(Rgba base) {
        const RenderSettings* settings = RenderSettings::Find(game->engine());
        EXPECT_TRUE(settings && settings->sun);
        Rgba light = settings->ambientColor;
        if (settings && settings->sun) {
            const Light& sun = *settings->sun;
            float facing = std::max(0.0f, -sun.direction().Normalized().y) * sun.intensity;
            light = {light.r + sun.color.r * facing, light.g + sun.color.g * facing,
                     light.b + sun.color.b * facing};
        }
        return {std::min(1.0f, base.r * light.r), std::min(1.0f, base.g * light.g),
                std::min(1.0f, base.b * light.b)};
    }

    // The mean color of the 3 x 3 pixels where the window shows `point`.
    Rgba ColorAt(const PixelBuffer& image, Vec3 point) {
        Vec2 at = WindowPoint(point);
        const Screen& size = Screen::Current(game->engine());
        int x = static_cast<int>(at.x / size.width * image.width);
        int y = static_cast<int>(at.y / size.height * image.height);
        Rgba sum{0, 0, 0, 0};
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                Rgba c = image.At(x + dx, y + dy);
                sum = {sum.r + c.r / 9, sum.g + c.g / 9, sum.b + c.b / 9, 1};
            }
        return sum;
    }

    testkit::TempDataFolders folders;
    std::unique_ptr<PuzzleWindow> game;
    bool started = false;
    bool won = false;
};

// The distance of two colors in red, green and blue.
float Apart(Rgba a, Rgba b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}

void ExpectNear(Rgba actual, Rgba expected, const char* what, float tolerance = 0.06f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}

// The asphalt a road tile is drawn with: its model's asphalt, as the tile's material tints it.
Rgba AsphaltOf(const TileNavigator& tile) {
    const auto renderers = tile.gameObject().GetComponentsInChildren<MeshRenderer>();
    EXPECT_FALSE(renderers.empty());
    if (renderers.empty()) return {};
    const MeshRenderer& model = *renderers.front();
    const std::vector<Rgba>& colors = model.mesh->colors;
    const bool worn =
        std::find(colors.begin(), colors.end(), palette::kAsphaltWorn) != colors.end();
    return Times(worn ? palette::kAsphaltWorn : palette::kAsphalt, model.sharedMaterial->color);
}

}  // namespace

TEST_F(WindowPlay, RoadGrassAndStartBlockShowTheirColorsWhereTheyAre) {
    RunUntilStarted();
    ClearDebris();
    auto image = game->engine().GetSubsystem<FrameCapture>()->CaptureScreen();
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 1280);
    ASSERT_EQ(image->height, 720);

    // Between the centre line and the kerb, away from markings, a lane's length from the centre.
    TileNavigator* road = TileOn(kRoad);
    ASSERT_TRUE(road);
    ExpectNear(ColorAt(*image, Centre(kRoad) + Vec3(3, 0, 1.5f)), LitFromAbove(AsphaltOf(*road)),
               "asphalt");

    const auto* ground = game->engine().activeScene()->FindByName("Ground");
    ASSERT_TRUE(ground);
    const Rgba grass = ground->GetComponent<MeshRenderer>()->sharedMaterial->color;
    ExpectNear(ColorAt(*image, Centre(kGrass) + Vec3(0, -0.5f, 0)), LitFromAbove(grass), "grass");

    // The ring of the pad left of the car standing on it: the path's color, unlit.
    StartBlock* start = nullptr;
    for (StartBlock* block : game->engine().FindObjectsOfType<StartBlock>())
        if (block->transform().position() == Centre(kStart)) start = block;
    ASSERT_TRUE(start);
    const SpriteRenderer& pad = *start->GetComponentInChildren<SpriteRenderer>();
    ASSERT_TRUE(pad.sprite);
    const Texture& ring = *pad.sprite;
    // The middle of the white band of the middle row, left of the car.
    auto white = [&ring](int column) {
        const Rgba texel = ring.GetPixel(column, ring.height() / 2);
        return texel.a > 0.99f && texel.r > 0.99f;
    };
    int first = 0;
    while (first < ring.width() / 2 && !white(first)) ++first;
    int last = first;
    while (last + 1 < ring.width() / 2 && white(last + 1)) ++last;
    ASSERT_LT(first, ring.width() / 2);
    const float across = (first + last + 1) / 2.0f / static_cast<float>(ring.width()) * 2 - 1;
    // Either side of the car, as the shadow of a crate on the road may fall on one of them.
    const Rgba left = ColorAt(*image, Centre(kStart) + Vec3(across * pad.size.x / 2, 0.05f, 0));
    const Rgba right = ColorAt(*image, Centre(kStart) - Vec3(across * pad.size.x / 2, -0.05f, 0));
    ExpectNear(Apart(left, start->pathColor) < Apart(right, start->pathColor) ? left : right,
               start->pathColor, "start block");
}

TEST_F(WindowPlay, TheCarStandsOutFromWhatIsAroundItAndNoPathColorMatchesGrassOrRoad) {
    RunUntilStarted();
    ClearDebris();
    auto image = game->engine().GetSubsystem<FrameCapture>()->CaptureScreen();
    ASSERT_TRUE(image);
    CarNavigator* car = game->engine().FindObjectOfType<CarNavigator>();
    ASSERT_TRUE(car);
    const std::optional<Bounds> body = RenderBounds(car->gameObject());
    ASSERT_TRUE(body);
    // Where the window shows the car, with the car and without it: the car never takes on the
    // color of what it stands on. Points over its top, as a crate of the road may hide one.
    std::vector<Vec3> points;
    for (Vec3 at : {Vec3{0, 0, 0}, Vec3{0.25f, 0, 0.25f}, Vec3{-0.25f, 0, 0.25f},
                    Vec3{0.25f, 0, -0.25f}, Vec3{-0.25f, 0, -0.25f}})
        points.push_back(Vec3{body->center.x, body->max().y * 0.8f, body->center.z} +
                         Vec3{at.x * body->size.x, 0, at.z * body->size.z} * 0.5f);
    std::vector<Rgba> seen;
    for (Vec3 point : points) seen.push_back(ColorAt(*image, point));
    GameObject* model = car->gameObject().FindChild("Model");
    ASSERT_TRUE(model);
    model->SetActive(false);
    for (int i = 0; i < 5; ++i) Frame();
    auto bare = game->engine().GetSubsystem<FrameCapture>()->CaptureScreen();
    ASSERT_TRUE(bare);
    int standsOut = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
        standsOut += Apart(seen[i], ColorAt(*bare, points[i])) > 0.3f;
    EXPECT_GE(standsOut, 3);

    const Rgba grass = LitFromAbove(game->engine()
                                        .activeScene()
                                        ->FindByName("Ground")
                                        ->GetComponent<MeshRenderer>()
                                        ->sharedMaterial->color);
    for (Rgba path : PathPaletteColors()) {
        EXPECT_GT(Apart(LitFromAbove(path), grass), 0.4f) << path.r << path.g << path.b;
        EXPECT_GT(Apart(LitFromAbove(path), LitFromAbove(palette::kAsphalt)), 0.4f);
    }
}

TEST_F(WindowPlay, TheLevelAndItsReachFillTheFreeAreaAndTheGroundEveryEdge) {
    RunUntilStarted();
    Scene& scene = *game->engine().activeScene();
    std::optional<Bounds> level = RenderBounds(*scene.FindByName("Roads"));
    ASSERT_TRUE(level);
    for (std::int32_t cell : ReachableCells(game->engine().FindObjectsOfType<TileNavigator>()))
        level->Encapsulate(
            Bounds(Centre(cell), {GridGeometry::m_cellSize, 0, GridGeometry::m_cellSize}));
    Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner{(i & 1) ? level->max().x : level->min().x,
                          (i & 2) ? level->max().y : level->min().y,
                          (i & 4) ? level->max().z : level->min().z};
        const Vec3 at = game->camera()->WorldToScreenPoint(corner);
        low = {std::min(low.x, at.x), std::min(low.y, at.y)};
        high = {std::max(high.x, at.x), std::max(high.y, at.y)};
    }
    // Free: below the top bar, between the counters and the rules.
    const float top = ScreenRectOf(*scene.FindByName("Top bar")).y;
    const float left = ScreenRectOf(*scene.FindByName("Counters")).max().x;
    const PuzzleUIHandler* hud = game->engine().FindObjectOfType<PuzzleUIHandler>();
    ASSERT_TRUE(hud && hud->infoPanel);
    const float right = ScreenRectOf(*hud->infoPanel).x;
    EXPECT_GE(low.x, left - 1);
    EXPECT_LE(high.x, right + 1);
    EXPECT_GE(low.y, -1);
    EXPECT_LE(high.y, top + 1);
    EXPECT_GE(std::max((high.x - low.x) / (right - left), (high.y - low.y) / top), 0.8f);

    // Every corner of the view looks down onto the ground, within sight.
    const Camera& eye = *game->camera();
    for (Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{1, 1}}) {
        const Ray ray = eye.ViewportPointToRay(corner);
        RaycastHit hit;
        EXPECT_TRUE(
            Physics(game->engine())
                .Raycast(ray.origin, ray.direction, eye.farClipPlane, LayerMask::Everything(), hit))
            << corner.x << " " << corner.y;
    }
}

TEST_F(WindowPlay, MouseDragsOfATileAndTheCarWinTheRound) {
    RunUntilStarted();
    ASSERT_TRUE(TileOn(kAside)) << "the shuffle lays the tile aside";

    MouseDrag(Centre(kAside), {Centre(kGap)});
    ASSERT_TRUE(TileOn(kGap)) << "the tile slid back into the gap";
    EXPECT_FALSE(won);

    CarNavigator* car = game->engine().FindObjectOfType<CarNavigator>();
    ASSERT_TRUE(car);
    std::vector<Vec3> cells;
    for (std::int32_t cell = kStart + 1; cell <= kFinish; ++cell) cells.push_back(Centre(cell));
    MouseDrag(car->transform().position(), cells);
    for (int i = 0; i < 30 && !won; ++i) Frame();

    EXPECT_TRUE(won);
    EXPECT_EQ(game->handler()->goalsReached, 1);
}

TEST_F(WindowPlay, OneFlickOfTheCarAlongAClearRoadTakesItToThePointer) {
    RunUntilStarted();
    MouseDrag(Centre(kAside), {Centre(kGap)});
    ASSERT_TRUE(TileOn(kGap));
    CarNavigator* car = game->engine().FindObjectOfType<CarNavigator>();
    ASSERT_TRUE(car);

    // Pressed on the car, one move of the pointer to the finish, held there a moment.
    PushMouse(SDL_MOUSEBUTTONDOWN, WindowPoint(car->transform().position()));
    Frame();
    PushMouse(SDL_MOUSEMOTION, WindowPoint(Centre(kFinish)));
    for (int i = 0; i < 20; ++i) Frame();
    PushMouse(SDL_MOUSEBUTTONUP, WindowPoint(Centre(kFinish)));
    Frame();

    EXPECT_EQ(car->lastDragId, kFinish);
    EXPECT_EQ(car->pathPositions().size(), static_cast<std::size_t>(kFinish - kStart + 1))
        << "a cell at a time along the road";
    EXPECT_TRUE(won);
}

TEST(PlayCommand, WithoutADisplayItSaysSoInOneLineAndPointsToReplay) {
    const char* folder = std::getenv("TILEWAYS_TEST_BIN");
    ASSERT_TRUE(folder) << "TILEWAYS_TEST_BIN is not set; run through ctest";
    testkit::TempDir dir;
    std::ofstream(dir / "slide.sav") << kLevel;
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" +
                                (std::filesystem::path(folder) / "tileways").string() + "' play '" +
                                (dir / "slide.sav").string() + "' >/dev/null 2>'" +
                                (dir / "stderr").string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string said = engine::ReadText((dir / "stderr").string());
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("no display"), std::string::npos) << said;
    EXPECT_NE(said.find("tileways replay"), std::string::npos) << said;
}
