#include "scenes/puzzle_game_scene.h"

#include <filesystem>
#include <memory>

#include "board/game_editor.h"
#include "board/level_loader.h"
#include "board/prop_editor.h"
#include "board/puzzle_game_handler.h"
#include "board/save_manager.h"
#include "catalogue/level_generator.h"
#include "catalogue/progress_manager.h"
#include "catalogue/puzzle_ui_handler.h"
#include "catalogue/screenshot_util.h"
#include "catalogue/settings_manager.h"
#include "catalogue/shuffle_manager.h"
#include "catalogue/shuffle_ui_handler.h"
#include "catalogue/tile_move_history.h"
#include "engine/assets/primitives.h"
#include "engine/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/camera_target.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"
#include "models/palette.h"
#include "models/symbols.h"
#include "paths/nav_road_editor.h"
#include "paths/nav_rules_editor.h"
#include "paths/start_finish_editor.h"
#include "scenes/board_curtain.h"
#include "scenes/board_decoration.h"
#include "scenes/editor_hand_over.h"
#include "scenes/first_moves_guide.h"
#include "scenes/level_editor_scene.h"
#include "scenes/level_solving.h"
#include "scenes/prop_templates.h"
#include "scenes/puzzle_hints.h"
#include "scenes/puzzle_hud.h"
#include "scenes/road_templates.h"
#include "scenes/round_menu.h"
#include "scenes/tile_templates.h"
#include "view/camera_init_place.h"

namespace {

using engine::Vec3;

constexpr float kCameraTilt = 58;       // degrees below the horizon
constexpr float kCameraDistance = 260;  // before the placement: the whole 19 x 15 board
// Wide enough to reach past the far plane, so the ground meets every edge of the view.
constexpr float kGroundSize = 6000;
constexpr float kFarPlane = 2500;
constexpr float kCurtainHeight = 10;  // over the tallest car
constexpr float kGuideArrowSize = 6;
constexpr engine::Rgba kGuideArrowColor{1, 0.92f, 0.35f, 1};
constexpr float kGroundDepth = 1;
constexpr int kPictureWidth = 480;  // the level list's buttons show 4 : 3
constexpr int kPictureHeight = 360;
constexpr float kGroundTop = -0.5f;  // below the tiles, so pointer rays off the roads land

// Hands a level text to the layers while the scene is being created, as the level loader does
// with a level file.
class LevelTextLoader : public engine::Component {
public:
    std::string levelText;
    engine::Ref<SaveManager> saveMan;

protected:
    void Awake() override {
        if (saveMan) saveMan->DeserializeLevel(levelText);
    }
};

// The board seen from above at an angle; the placement moves the camera back along its view
// until the level fills the screen.
engine::GameObject& AddCamera(engine::Scene& scene) {
    engine::GameObject& eye = scene.CreateObject("Main Camera");
    eye.tag = engine::Camera::kMainCameraTag;
    const Vec3 centre = BoardCentre();
    eye.transform().SetRotation(engine::Quat::Euler(kCameraTilt, 0, 0));
    eye.transform().SetPosition(centre - eye.transform().forward() * kCameraDistance);
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.farClipPlane = kFarPlane;
    // Prop colliders only keep tiles off their cells and walls only shape the agents' paths;
    // pointer rays pass them.
    camera.eventMask =
        ~(engine::LayerMask::Of(engine::Layers::NameToLayer(kPropLayerName)) |
          engine::LayerMask::Of(engine::Layers::NameToLayer(NavRoadEditor::kWallLayerName)));
    return eye;
}

// Ground over the board until the tiles stand where the round starts them.
void AddCurtain(engine::Scene& scene, PuzzleGameHandler& handler,
                const std::shared_ptr<engine::Material>& ground) {
    engine::GameObject& curtain = scene.CreateObject("Curtain");
    const Vec3 centre = BoardCentre();
    curtain.transform().SetPosition({centre.x, kCurtainHeight, centre.z});
    auto& sheet = curtain.AddComponent<engine::MeshRenderer>(
        engine::PlaneMesh({kGroundSize, kGroundSize}), ground);
    sheet.castShadows = false;
    curtain.AddComponent<BoardCurtain>().handler = &handler;
}

std::shared_ptr<engine::Material> AddLightsAndGround(engine::Scene& scene) {
    engine::GameObject& sun = scene.CreateObject("Sun");
    sun.transform().SetRotation(engine::Quat::Euler(50, -30, 0));
    auto& light = sun.AddComponent<engine::Light>();
    light.type = engine::LightType::Directional;
    light.shadows = true;
    scene.CreateObject("Environment").AddComponent<engine::RenderSettings>().sun = &light;

    engine::GameObject& ground = scene.CreateObject("Ground");
    const Vec3 centre = BoardCentre();
    ground.transform().SetPosition({centre.x, kGroundTop, centre.z});
    auto& collider = ground.AddComponent<engine::BoxCollider>();
    collider.size = {kGroundSize, kGroundDepth, kGroundSize};
    collider.center = {0, -kGroundDepth / 2, 0};
    auto material = std::make_shared<engine::Material>("Ground", engine::MaterialKind::Lit,
                                                       models::palette::kGrassDark);
    ground.AddComponent<engine::MeshRenderer>(engine::PlaneMesh({kGroundSize, kGroundSize}),
                                              material);
    return material;
}

// A camera that draws the level's picture into its own target, switched on for that only.
engine::Camera& AddPictureCamera(engine::Scene& scene, const engine::Camera& main) {
    engine::GameObject& eye = scene.CreateObject("Picture Camera");
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.farClipPlane = main.farClipPlane;
    eye.AddComponent<engine::CameraTarget>().texture = std::make_shared<engine::RenderTexture>(
        engine::RenderTexture{kPictureWidth, kPictureHeight, "Level picture"});
    eye.SetActive(false);
    return camera;
}

// A round of the level the editor tests: it plays the editor's text, records nothing, and
// goes back to the editor when won.
PuzzleSceneSettings ForEditorTest(PuzzleSceneSettings settings) {
    settings.levelText = EditorHandOver::levelText;
    settings.generateLevel = false;
    settings.recordProgress = false;
    return settings;
}

// The first level's guide: a flat arrow pointing along +z, gliding over the board.
void AddFirstMovesGuide(engine::Scene& scene, PuzzleGameHandler& handler, NavRoadEditor& roads) {
    engine::Engine& engine = scene.engine();
    engine.BeginConstruction();
    engine::GameObject& object = scene.CreateObject("First moves guide");
    engine::GameObject& arrow = object.CreateChild("Arrow");
    auto& sprite = arrow.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = models::SymbolTexture(models::MarkerSymbol::Triangle);
    sprite.size = {kGuideArrowSize, kGuideArrowSize * 1.3f};
    sprite.color = kGuideArrowColor;
    sprite.castShadows = false;
    auto& guide = object.AddComponent<FirstMovesGuide>();
    guide.handler = &handler;
    guide.roadEditor = &roads;
    guide.arrow = &arrow;
    engine.EndConstruction();
}

}  // namespace

engine::Vec3 BoardCentre() {
    const GridDimensions grid = GridGeometry::BorderedGridSize();
    return {grid.x * GridGeometry::m_cellSize / 2, 0, grid.y * GridGeometry::m_cellSize / 2};
}

void BuildPuzzleGameScene(engine::Scene& scene, const PuzzleSceneSettings& given) {
    const bool testing = EditorHandOver::testing && EditorHandOver::levelText;
    const PuzzleSceneSettings settings = testing ? ForEditorTest(given) : given;
    engine::GameObject& eye = AddCamera(scene);
    const auto ground = AddLightsAndGround(scene);

    engine::GameObject& round = scene.CreateObject("Round");
    auto& handler = round.AddComponent<PuzzleGameHandler>();
    handler.enableTimer = settings.enableTimer;
    handler.enableNightMode = settings.enableNightMode;
    handler.enableVisuals = settings.enableVisuals;
    handler.solveTime = settings.solveTime;
    if (testing) handler.menuScene = kEditorSceneIndex;
    if (settings.useStoredSettings) round.AddComponent<SettingsManager>().handler = &handler;
    AddCurtain(scene, handler, ground);

    engine::GameObject& levelRoot = scene.CreateObject("Level");
    levelRoot.tag = "LevelRoot";
    engine::GameObject& roadParent = levelRoot.CreateChild("Roads");
    engine::GameObject& propParent = levelRoot.CreateChild("Props");
    engine::GameObject& decoration = levelRoot.CreateChild("Decoration");

    auto& placement = eye.AddComponent<CameraInitPlace>();
    placement.sceneRoot = &roadParent;
    placement.propRoot = &propParent;

    engine::GameObject& layers = scene.CreateObject("Layers");
    auto& game = layers.AddComponent<GameEditor>();
    game.roadParent = &roadParent;
    game.propParent = &propParent;
    game.handler = &handler;

    auto& roads = layers.CreateChild("Road layer").AddComponent<NavRoadEditor>();
    roads.editMode = false;
    roads.parent = &roadParent;
    roads.tileTemplates = RoadTileTemplates();
    UseTileTemplates(roads);

    auto& paths = layers.CreateChild("Start/finish layer").AddComponent<StartFinishEditor>();
    paths.editMode = false;
    paths.parent = &levelRoot;
    UsePathTemplates(paths, settings.theme);

    auto& rules = layers.CreateChild("Rules layer").AddComponent<NavRulesEditor>();
    rules.editMode = false;
    rules.startFinish = &paths;
    rules.navRoad = &roads;
    rules.mirTemplate = MirrorLabelTemplate();

    auto& props = layers.CreateChild("Prop layer").AddComponent<PropEditor>();
    props.editMode = false;
    props.parent = &propParent;
    props.tileTemplates = PropTemplates();

    auto& shuffle = layers.CreateChild("Shuffle layer").AddComponent<ShuffleManager>();
    shuffle.editMode = false;
    shuffle.roadEditor = &roads;
    shuffle.pathEditor = &paths;
    shuffle.propEditor = &props;
    shuffle.handler = &handler;
    shuffle.autoShuffle = settings.autoShuffle || settings.generateLevel ||
                          SaveManager::levelType == LevelType::Random || IsShuffledHandOver();
    // A shuffle that leaves a lost round is drawn again; a random level must be proven winnable.
    const bool proofNeeded = settings.generateLevel || SaveManager::levelType == LevelType::Random;
    auto& hints = layers.CreateChild("Hints").AddComponent<PuzzleHints>();
    hints.handler = &handler;
    hints.shuffle = &shuffle;
    hints.paths = &paths;
    if (!settings.generateLevel && !shuffle.autoShuffle)
        hints.knownPar = StoredPar(SaveManager::levelType, SaveManager::asyncLoadPath);
    // The check of the shuffle that is kept proves the par as well.
    shuffle.acceptShuffle =
        [proofNeeded, hintsRef = engine::Ref<PuzzleHints>(&hints)](const PuzzleLevel& level) {
            std::optional<std::int32_t> par;
            const bool winnable = ShuffleIsWinnable(level, proofNeeded, &par);
            if (winnable && hintsRef) hintsRef->knownPar = par;
            return winnable;
        };
    rules.shuffle = &shuffle;

    auto& decor = decoration.AddComponent<BoardDecoration>();
    decor.handler = &handler;
    decor.propEditor = &props;
    decor.container = &decoration;

    engine::GameObject& store = scene.CreateObject("Level store");
    auto& saveMan = store.AddComponent<SaveManager>();
    saveMan.gameEditor = &game;
    saveMan.roadEditor = &roads;
    saveMan.startEditor = &paths;
    saveMan.rulesEditor = &rules;
    saveMan.propEditor = &props;
    saveMan.shuffleEditor = &shuffle;
    shuffle.saveMan = &saveMan;
    hints.saveMan = &saveMan;

    // Last, so every layer is awake when the level arrives.
    if (settings.generateLevel) {
        store.AddComponent<LevelGenerator>().saveMan = &saveMan;
    } else if (settings.levelText) {
        auto& loader = store.AddComponent<LevelTextLoader>();
        loader.levelText = *settings.levelText;
        loader.saveMan = &saveMan;
    } else {
        auto& loader = store.AddComponent<LevelLoader>();
        loader.loadAsync = true;
        loader.saveMan = &saveMan;
    }

    ProgressManager* progress = nullptr;
    if (settings.recordProgress) {
        progress = &store.AddComponent<ProgressManager>();
        progress->handler = &handler;
        progress->saveMan = &saveMan;
    }
    // The board's picture for the level list, as the round is about to start; a level under
    // test is not the saved one.
    auto& pictures = store.AddComponent<ScreenshotUtil>();
    pictures.handler = &handler;
    pictures.autoTakeScreen = !testing;
    pictures.screenCam = &AddPictureCamera(scene, *eye.GetComponent<engine::Camera>());
    auto& history = store.AddComponent<TileMoveHistory>();
    history.handler = &handler;
    history.shuffle = &shuffle;
    // After the loader: the HUD reads the level's blocks and rules when it wakes.
    PuzzleUIHandler& hud = AddPuzzleHud(scene, handler, progress, &placement, &history, &hints);
    hud.carTheme = settings.theme == PathTheme::Cars;
    if (std::filesystem::path(SaveManager::asyncLoadName).stem() == FirstMovesGuide::kLevelName)
        AddFirstMovesGuide(scene, handler, roads);
    if (settings.roundMenu) AddRoundMenu(scene, handler);
}
