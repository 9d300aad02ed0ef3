/*
 * Builds the editor's object tree in one pass: camera and ground, then the layer components with
 * the level store, then the canvases of controls wired to them. AddLayers returns plain pointers,
 * and the panel builders hand these to their components and capture them in button and list
 * callbacks. Edits reach a layer through those controls, while the store turns the layers into one
 * level text for sharing and testing. EditorHandOver carries the name and text across scene
 * changes: the Test button fills it, and EditorOpener reads it when the editor starts.
 */
#include "scenes/level_editor_scene.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/editor_save_load.h"
#include "board/game_editor.h"
#include "board/level_document.h"
#include "board/line_helper_editor.h"
#include "board/prop_editor.h"
#include "board/puzzle_game_handler.h"
#include "board/save_manager.h"
#include "catalogue/level_dropdown.h"
#include "catalogue/localization_manager.h"
#include "catalogue/progress_manager.h"
#include "catalogue/save_load_info.h"
#include "catalogue/screenshot_util.h"
#include "catalogue/settings_manager.h"
#include "catalogue/shown_texts.h"
#include "catalogue/shuffle_editor.h"
#include "catalogue/take_screenshot.h"
#include "engine/assets/primitives.h"
#include "engine/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "models/palette.h"
#include "paths/color_dropdown.h"
#include "paths/nav_road_editor.h"
#include "paths/nav_rules_editor.h"
#include "paths/start_finish_editor.h"
#include "scenes/editor_hand_over.h"
#include "scenes/editor_templates.h"
#include "scenes/editor_ui.h"
#include "scenes/escape_back.h"
#include "scenes/level_editor_tools.h"
#include "scenes/path_templates.h"
#include "scenes/prop_templates.h"
#include "scenes/puzzle_game_scene.h"
#include "scenes/qr_screens.h"
#include "scenes/road_templates.h"
#include "scenes/tile_templates.h"

using namespace editor_ui;
using engine::Vec2;
namespace st = shown_texts;

namespace {

// The two bar heights and two panel widths also become the camera's margins, so changing one here
// moves the board's free area along with the panel.
constexpr float kTopBar = 48;
constexpr float kToolWidth = 150;
constexpr float kRuleWidth = 200;
constexpr float kStatusHeight = 32;
constexpr float kPad = 8;
// The button spans the bar between its pads: 150 - 2 * 8 = 134 wide. At 30 high and a step of 34,
// neighbours stand 4 apart.
constexpr Vec2 kToolButton{kToolWidth - 2 * kPad, 30};
constexpr float kToolStep = 34;
constexpr Vec2 kBarButton{70, 32};
constexpr float kGroundSize = 2000;
constexpr int kMaxRadius = 9;

// Plain pointers that own nothing: the components belong to their game objects, so a Layers is of
// use only while its scene lives. The callbacks copy single pointers out of it, since the struct
// itself is local to the scene's build.
struct Layers {
    PuzzleGameHandler* handler = nullptr;
    GameEditor* game = nullptr;
    NavRoadEditor* roads = nullptr;
    StartFinishEditor* paths = nullptr;
    NavRulesEditor* rules = nullptr;
    PropEditor* props = nullptr;
    LineHelperEditor* lines = nullptr;
    ShuffleEditor* shuffle = nullptr;
    SaveManager* store = nullptr;
};

// Opens what the hand-over names once every layer is awake; a level back from its test round
// comes as it stood.
class EditorOpener : public engine::Component {
public:
    engine::Ref<SaveManager> saveMan;
    engine::Ref<GameEditor> game;
    engine::Ref<engine::InputField> name;

protected:
    void Start() override {
        EditorHandOver::testing = false;
        // A new level's rules, until a level brings its own.
        if (game) game->LoadLevel(PuzzleLevel{});
        if (name) name->SetText(EditorHandOver::levelName);
        if (!saveMan) return;
        // The text wins over the name because Test fills both: the level saved under that name may
        // be older than the text, or may not exist at all.
        if (EditorHandOver::levelText) {
            saveMan->DeserializeLevel(*EditorHandOver::levelText);
            // This path goes around LoadLevel, so the event is raised by hand for the listeners
            // that follow a loaded level.
            saveMan->onLevelLoaded.Raise(EditorHandOver::levelName);
            // The text serves one opening only. Left in place, it would come back at the next
            // opening instead of the level named then.
            EditorHandOver::levelText.reset();
        } else if (!EditorHandOver::levelName.empty()) {
            saveMan->LoadLevel(EditorHandOver::levelName);
        }
    }
};

void AddCameraAndLight(engine::Scene& scene) {
    engine::GameObject& eye = scene.CreateObject("Main Camera");
    eye.tag = engine::Camera::kMainCameraTag;
    eye.AddComponent<engine::Camera>().farClipPlane = 2500;
    auto& place = eye.AddComponent<EditorCamera>();
    place.boardCentre = BoardCentre();
    // The bordered grid counts one ring cell on each side, so two come off along each axis: a
    // bordered 12 by 10 grid would leave 10 by 8 cells for the camera to fit.
    const GridDimensions grid = GridGeometry::BorderedGridSize();
    // The cells inside the border ring, where the grid shows and the layers paint.
    place.boardSize = {(grid.x - 2) * GridGeometry::m_cellSize,
                       (grid.y - 2) * GridGeometry::m_cellSize};
    // The order is that of EditorMargins: left, right, top, bottom. Swapping two values would
    // still compile but would push the board under a panel.
    place.margins = {kToolWidth, kRuleWidth, kTopBar, kStatusHeight};

    engine::GameObject& sun = scene.CreateObject("Sun");
    sun.transform().SetRotation(engine::Quat::Euler(60, -30, 0));
    auto& light = sun.AddComponent<engine::Light>();
    light.type = engine::LightType::Directional;
    light.shadows = true;
    scene.CreateObject("Environment").AddComponent<engine::RenderSettings>().sun = &light;

    engine::GameObject& ground = scene.CreateObject("Ground");
    const engine::Vec3 centre = BoardCentre();
    // Half a unit below zero keeps the ground plane from coinciding with anything drawn at height
    // zero.
    ground.transform().SetPosition({centre.x, -0.5f, centre.z});
    ground.AddComponent<engine::MeshRenderer>(
        engine::PlaneMesh({kGroundSize, kGroundSize}),
        std::make_shared<engine::Material>("Ground", engine::MaterialKind::Lit,
                                           models::palette::kGrassDark));
}

// Creates the layers first and the store last, because the store takes a pointer to each of them.
// The parent objects come before both, as the layers put their tiles under them.
Layers AddLayers(engine::Scene& scene) {
    Layers built;
    engine::GameObject& round = scene.CreateObject("Round");
    built.handler = &round.AddComponent<PuzzleGameHandler>();
    // The author of a saved level is the player's name.
    round.AddComponent<SettingsManager>().handler = built.handler;
    // The editor holds no round: no phases, no clock.
    built.handler->SetEnabled(false);

    engine::GameObject& levelRoot = scene.CreateObject("Level");
    levelRoot.tag = "LevelRoot";
    engine::GameObject& roadParent = levelRoot.CreateChild("Roads");
    engine::GameObject& propParent = levelRoot.CreateChild("Props");

    engine::GameObject& layers = scene.CreateObject("Layers");
    built.game = &layers.AddComponent<GameEditor>();
    // The game editor gets the same two parents as the road and prop layers below, so they all
    // work on one set of objects. Giving a layer another parent means changing it here too.
    built.game->roadParent = &roadParent;
    built.game->propParent = &propParent;
    built.game->handler = built.handler;

    engine::GameObject& roadObject = layers.CreateChild("Road layer");
    built.roads = &roadObject.AddComponent<NavRoadEditor>();
    built.roads->parent = &roadParent;
    built.roads->tileTemplates = RoadTileTemplates();
    UseTileTemplates(*built.roads);
    AddLayerPlanes(roadObject, *built.roads);

    engine::GameObject& pathObject = layers.CreateChild("Start/finish layer");
    built.paths = &pathObject.AddComponent<StartFinishEditor>();
    // The start and finish layer works directly under the level root, not under a child of its own
    // as roads and props do.
    built.paths->parent = &levelRoot;
    UsePathTemplates(*built.paths);
    AddLayerPlanes(pathObject, *built.paths);

    engine::GameObject& ruleObject = layers.CreateChild("Rules layer");
    built.rules = &ruleObject.AddComponent<NavRulesEditor>();
    built.rules->startFinish = built.paths;
    built.rules->navRoad = built.roads;
    built.rules->mirTemplate = MirrorLabelTemplate();
    AddLayerPlanes(ruleObject, *built.rules);

    engine::GameObject& propObject = layers.CreateChild("Prop layer");
    built.props = &propObject.AddComponent<PropEditor>();
    built.props->parent = &propParent;
    built.props->tileTemplates = PropTemplates();
    AddLayerPlanes(propObject, *built.props);

    engine::GameObject& lineObject = layers.CreateChild("Line helper layer");
    built.lines = &lineObject.AddComponent<LineHelperEditor>();
    built.lines->lineTemplate = LineHelperTemplate();
    AddLayerPlanes(lineObject, *built.lines);

    engine::GameObject& shuffleObject = layers.CreateChild("Shuffle layer");
    built.shuffle = &shuffleObject.AddComponent<ShuffleEditor>();
    built.shuffle->roadEditor = built.roads;
    built.shuffle->pathEditor = built.paths;
    AddLayerPlanes(shuffleObject, *built.shuffle);
    // Set only now because the shuffle layer did not exist yet when the rules layer was wired
    // above.
    built.rules->shuffle = built.shuffle;

    engine::GameObject& store = scene.CreateObject("Level store");
    built.store = &store.AddComponent<SaveManager>();
    built.store->gameEditor = built.game;
    built.store->roadEditor = built.roads;
    built.store->startEditor = built.paths;
    built.store->rulesEditor = built.rules;
    built.store->propEditor = built.props;
    built.store->shuffleEditor = built.shuffle;
    built.store->lineEditor = built.lines;
    // A level saved again starts fresh: no results, no picture.
    store.AddComponent<ProgressManager>().saveMan = built.store;
    auto& pictures = store.AddComponent<ScreenshotUtil>();
    pictures.saveMan = built.store;
    pictures.autoTakeScreen = false;
    return built;
}

// Each button only calls SelectTool or ToggleEraser; LevelEditorTools does the switching and
// lights the images registered here. It has to have its layers before its Start runs, since that
// selects the first tool.
void AddToolBar(engine::GameObject& canvas, const Layers& layers) {
    engine::GameObject& bar =
        Panel(canvas, "Tools", kLeftStretch, {0, (kStatusHeight - kTopBar) / 2},
              {kToolWidth, -(kTopBar + kStatusHeight)});
    auto& tools = bar.AddComponent<LevelEditorTools>();
    tools.roads = layers.roads;
    tools.paths = layers.paths;
    tools.rules = layers.rules;
    tools.props = layers.props;
    tools.lines = layers.lines;
    tools.shuffle = layers.shuffle;
    tools.idleColor = kButton;
    tools.chosenColor = kChosen;
    const std::pair<EditorTool, std::string_view> entries[] = {
        {EditorTool::Roads, st::kRoads},
        {EditorTool::TightRoads, st::kTightRoads},
        {EditorTool::Grass, st::kGrass},
        {EditorTool::StartFinish, st::kStartFinish},
        {EditorTool::Checkpoints, st::kCheckpoints},
        {EditorTool::Universal, st::kUniversal},
        {EditorTool::AltStart, st::kAltStartTool},
        {EditorTool::AltFinish, st::kAltFinishTool},
        {EditorTool::Props, st::kProps},
        {EditorTool::Lines, st::kLines},
        {EditorTool::PathRules, st::kPathRules},
        {EditorTool::Shuffle, st::kShuffle},
        {EditorTool::Locks, st::kLocks},
    };
    // Offsets run downwards from the top left corner, so y starts at -8 and falls by 34 a button.
    // After the 13 tools it stands at -450, which puts the eraser at -456, a little apart from
    // them.
    float y = -kPad;
    for (const auto& [tool, key] : entries) {
        // The lambda holds the component by reference, which lives as long as the bar. The tool is
        // copied by an init-capture, because it is a structured binding of the loop and must
        // outlast it.
        engine::Button& button = Button(bar, key, kTopLeft, {kPad, y}, kToolButton,
                                        [&tools, tool = tool] { tools.SelectTool(tool); });
        tools.toolImages[tool] = button.GetComponent<engine::Image>();
        y -= kToolStep;
    }
    // The eraser is a switch beside the tools, not one of them: its image is kept apart from
    // toolImages, so it can be lit together with the chosen tool.
    engine::Button& eraser = Button(bar, st::kEraser, kTopLeft, {kPad, y - 6}, kToolButton,
                                    [&tools] { tools.ToggleEraser(); });
    tools.eraserImage = eraser.GetComponent<engine::Image>();
}

// The braces end up at the vector's iterator-range constructor, which builds an owned string from
// each view; a string_view does not turn into a string implicitly.
std::vector<std::string> Keys(std::initializer_list<std::string_view> keys) {
    return {keys.begin(), keys.end()};
}

// Builds the lists from top to bottom and connects each to the layer it changes. A list reports
// the position of the chosen entry as an int, so the order of the keys is part of the contract
// with the setters: reordering the entries changes what a choice means.
void AddRulePanel(engine::GameObject& canvas, const Layers& layers) {
    engine::GameObject& panel =
        Panel(canvas, "Rules", kRightStretch, {0, (kStatusHeight - kTopBar) / 2},
              {kRuleWidth, -(kTopBar + kStatusHeight)});
    const float width = kRuleWidth - 2 * kPad;
    float y = -kPad;
    // Gives the place of the next list and moves y down by 58. The first list is at -8, the second
    // at -66; each call uses up a place, so it must be called once per list and in the order
    // shown.
    auto next = [&y] {
        const Vec2 at{kPad, y};
        y -= 58;
        return at;
    };
    GameEditor* game = layers.game;
    engine::Dropdown& goal =
        Choice(panel, st::kGoals,
               Keys({st::kPlainGoals, st::kRequiredCheckpoints, st::kOrderedCheckpoints}), kTopLeft,
               next(), width);
    goal.onValueChanged.Add([game](int value) { game->SetGoalEvaluator(value); });
    engine::Dropdown& color = Choice(
        panel, st::kOverlap, Keys({st::kExclusivePaths, st::kAdditivePaths, st::kNoColorPaths}),
        kTopLeft, next(), width);
    color.onValueChanged.Add([game](int value) { game->SetColorEvaluator(value); });
    engine::Dropdown& finish =
        Choice(panel, st::kFinish, Keys({st::kOwnColorFinish, st::kUniversalFinish}), kTopLeft,
               next(), width);
    finish.onValueChanged.Add([game](int value) { game->SetFinishType(value); });
    NavRulesEditor* rules = layers.rules;
    engine::Dropdown& kind = Choice(
        panel, st::kRules,
        Keys({st::kPrerequisiteRule, st::kMirrorX, st::kMirrorZ, st::kMirrorXZ, st::kMirrorF}),
        kTopLeft, next(), width);
    kind.onValueChanged.Add([rules](int value) { rules->UpdateRuleType(value); });
    std::vector<std::string> radii;
    // Entries run from 0 to 9 inclusive, so the position of an entry equals its radius and can go
    // to SetMaxMove unconverted. A list that began at 1 would be off by one.
    for (int radius = 0; radius <= kMaxRadius; ++radius) radii.push_back(std::to_string(radius));
    ShuffleEditor* shuffle = layers.shuffle;
    engine::Dropdown& radius = Choice(panel, st::kMovementRadius, radii, kTopLeft, next(), width);
    radius.onValueChanged.Add([shuffle](int value) { shuffle->SetMaxMove(value); });
    // Shows the shuffle layer's present value without raising the change event, so building the
    // panel does not write to the layer.
    radius.SetValueWithoutNotify(shuffle->maxMove);

    // Starts without entries, unlike the lists above: its colours are not known here, and a
    // PathColorDropdown on the same object is given the path layer instead.
    engine::Dropdown& pathColor = Choice(panel, st::kPathColor, {}, kTopLeft, next(), width);
    auto& pathColors = pathColor.gameObject().AddComponent<PathColorDropdown>();
    pathColors.pathEditor = layers.paths;
    StartFinishEditor* paths = layers.paths;
    pathColor.onValueChanged.Add([paths](int value) { paths->SetNextPathColor(value); });
    engine::Dropdown& lockColor = Choice(panel, st::kLockColor, {}, kTopLeft, next(), width);
    // Despite the field's name, pathEditor takes the shuffle layer here, the same one whose
    // LockColor receives the choice.
    lockColor.gameObject().AddComponent<LockColorDropdown>().pathEditor = layers.shuffle;
    lockColor.onValueChanged.Add([shuffle](int value) { shuffle->LockColor(value); });

    // Seven lists have used up places by now, so y is -8 - 7 * 58 = -414 and the toggle sits at
    // -418.
    auto& sameColor = AddRect(panel, "Same color", kTopLeft, {kPad, y - 4}, {width, 26})
                          .AddComponent<engine::Toggle>();
    Label(sameColor.gameObject(), st::kSameColor, kFill, {30, 0}, {-30, 0});
    sameColor.onValueChanged.Add([paths](bool on) { paths->forceSameColor(on); });

    // The loader gets the five lists that show rules of the level, with the handler, store and
    // layers behind them. The two colour lists are left out, as each has a component of its own.
    auto& loader = panel.AddComponent<DropdownLoader>();
    loader.handler = layers.handler;
    loader.saveMan = layers.store;
    loader.dropGoal = &goal;
    loader.dropColor = &color;
    loader.dropFinish = &finish;
    loader.dropRules = &kind;
    loader.dropMaxMove = &radius;
    loader.rulesEditor = layers.rules;
    loader.shuffleEditor = layers.shuffle;
}

// The level as it stands, under the name in the name field; empty when a layer refused it.
std::string CurrentLevel(SaveManager& store, const engine::InputField& name) {
    std::string levelName = name.text();
    // Keeps what follows the last slash: "mine/first" becomes "first". Without a slash
    // find_last_of gives npos, and npos + 1 wraps to 0, so the whole name stays; a name ending in
    // a slash becomes empty.
    levelName = levelName.substr(levelName.find_last_of('/') + 1);
    return store.SerializeLevel(levelName);
}

// Left of the bar: back, name, saved levels and author at fixed places. Right of it: the actions,
// placed from the edge inwards. The callbacks refer to the fields and to the share screen by
// reference, so these must live in the same scene as the bar.
void AddTopBar(engine::GameObject& canvas, const Layers& layers, QRShare& share,
               ScannerScreen scanner) {
    engine::GameObject& bar = Panel(canvas, "Top bar", kTopStretch, {}, {0, kTopBar});
    // Centres a 32 high control in the 48 high bar: (48 - 32) / 2 = 8 down from the top.
    const float y = -(kTopBar - kBarButton.y) / 2;
    Button(bar, st::kBack, kTopLeft, {kPad, y}, kBarButton,
           [&bar] { bar.engine().LoadScene(kMenuSceneIndex); });

    engine::InputField& name =
        Input(bar, "Level name", st::kLevelName, kTopLeft, {kPad + 78, y}, {150, kBarButton.y});
    engine::GameObject& listObject =
        AddRect(bar, "Saved levels", kTopLeft, {kPad + 230, y}, {34, kBarButton.y});
    listObject.AddComponent<engine::Image>().color = kField;
    auto& list = listObject.AddComponent<engine::Dropdown>();
    list.fontSize = kTextSize;
    auto& names = listObject.AddComponent<LevelDropdown>();
    names.dropDown = &list;
    names.input = &name;
    names.saveMan = layers.store;
    // A choice in the list goes to LevelDropdown, which was given the name field as its input; the
    // level itself is not loaded by this callback.
    list.onValueChanged.Add([&names](int id) { names.SetInput(id); });

    engine::InputField& author =
        Input(bar, "Author", st::kAuthor, kTopLeft, {kPad + 270, y}, {110, kBarButton.y});
    PuzzleGameHandler* handler = layers.handler;
    // Each edit goes straight into the handler's userName, so there is no separate step that takes
    // over the author before a save.
    author.onValueChanged.Add([handler](const std::string& text) { handler->userName = text; });

    auto& saveLoad = bar.AddComponent<EditorSaveLoad>();
    saveLoad.level = &name;
    saveLoad.saveMan = layers.store;
    SaveManager* store = layers.store;
    const Anchor right = kTopRight;
    float x = -kPad;
    // Returns the present x and then moves it left by the width plus a gap of 6. Scan takes -8;
    // being 130 wide, it puts Share at -144 and Test at -220. A wider button must pass its own
    // width here, or the next one overlaps it.
    auto place = [&x](float width = kBarButton.x) {
        const Vec2 at{x, -(kTopBar - kBarButton.y) / 2};
        x -= width + 6;
        return at;
    };
    constexpr float kScanWidth = 130;
    // The button keeps its own copy of the ScannerScreen, as the parameter is gone once the bar is
    // built; mutable lets a non-const Open run on that copy.
    Button(bar, st::kScanQrCode, right, place(kScanWidth), {kScanWidth, kBarButton.y},
           [scanner]() mutable { scanner.Open(); });
    // An empty text means that a layer refused the level, and then no share screen opens.
    Button(bar, st::kShare, right, place(), kBarButton, [store, &name, &share] {
        std::string text = CurrentLevel(*store, name);
        if (!text.empty()) share.ShowShareScreen(ShareLevelOf(text));
    });
    Button(bar, st::kTest, right, place(), kBarButton, [store, &name] {
        std::string text = CurrentLevel(*store, name);
        // Leaves before anything is written to the hand-over, so a refused level neither changes
        // scene nor replaces what was handed over earlier.
        if (text.empty()) return;
        // The name is kept as typed, with any folder part, while the text was written under the
        // shortened name. So the name field shows the same entry again after the test.
        EditorHandOver::levelName = name.text();
        EditorHandOver::levelText = std::move(text);
        // Set before the scene is loaded, so the game scene can see that it runs a test;
        // EditorOpener clears it when the editor starts again.
        EditorHandOver::testing = true;
        store->engine().LoadScene(kGameSceneIndex);
    });
    Button(bar, st::kClear, right, place(), kBarButton, [store] {
        // A new level's document, told like a loaded one so the rule lists follow it.
        const PuzzleLevel empty;
        store->DeserializeLevel(WriteLevelDocument(empty));
        store->onLevelLoaded.Raise(empty.n.value_or(std::string()));
    });
    Button(bar, st::kLoad, right, place(), kBarButton, [&saveLoad] { saveLoad.LoadLevel(); });
    Button(bar, st::kSave, right, place(), kBarButton, [&saveLoad] { saveLoad.SaveLevel(); });

    // The opener only gets its references here. The loading waits for its Start, because the
    // layers are still being put together while this function runs.
    auto& opener = bar.AddComponent<EditorOpener>();
    opener.saveMan = layers.store;
    opener.game = layers.game;
    opener.name = &name;
    // The author field shows the player's name once the settings gave it.
    struct AuthorField : engine::Component {
        engine::Ref<engine::InputField> field;
        engine::Ref<PuzzleGameHandler> handler;
        void Start() override {
            // Set without notifying, since the text comes from userName and the field's own
            // callback would only write it back there.
            if (field && handler) field->SetTextWithoutNotify(handler->userName);
        }
    };
    auto& shown = bar.AddComponent<AuthorField>();
    shown.field = &author;
    shown.handler = layers.handler;
}

// The text starts switched off and is handed to SaveLoadInfo with the store and the path layer, so
// the line stays blank until there is a message.
void AddStatusLine(engine::GameObject& canvas, const Layers& layers) {
    engine::GameObject& line = Panel(canvas, "Status", kBottomStretch, {}, {0, kStatusHeight});
    engine::Text& text = Label(line, "", kFill, {}, {}, engine::TextAnchor::MiddleCenter);
    text.color = kMessage;
    text.fontStyle = engine::FontStyle::Bold;
    text.SetEnabled(false);
    auto& info = line.AddComponent<SaveLoadInfo>();
    info.saveMan = layers.store;
    info.pathEditor = layers.paths;
    info.saveText = &text;
    info.delayTime = 3;
}

}  // namespace

// The order matters: the layers come before the panels that capture them, and the scanner and
// share screens before the top bar, whose buttons open them.
void BuildLevelEditorScene(engine::Scene& scene) {
    // The editor saves the player's own levels.
    SaveManager::levelType = LevelType::User;
    scene.CreateObject("Localization").AddComponent<LocalizationManager>();
    AddCameraAndLight(scene);
    const Layers layers = AddLayers(scene);

    engine::GameObject& canvas = Canvas(scene, "Editor UI");
    AddToolBar(canvas, layers);
    AddRulePanel(canvas, layers);
    AddStatusLine(canvas, layers);
    engine::GameObject& screens = Canvas(scene, "Editor screens", 1);
    ScannerScreen scanner = AddScannerScreen(screens, *layers.store);
    // The ScreenshotUtil is found on the store's own object, where AddLayers put it; moving it to
    // another object would make this lookup come back empty.
    QRShare& share = AddShareScreen(screens, layers.store->GetComponent<ScreenshotUtil>());
    AddTopBar(canvas, layers, share, scanner);

    auto& escape = canvas.AddComponent<EscapeBack>();
    // These are the same scanner and share objects that the top bar opens, while the back action
    // below leads to the menu like the Back button.
    escape.overlays = {scanner.root, share.qrBackImage};
    escape.back = [&scene] { scene.engine().LoadScene(kMenuSceneIndex); };
    canvas.AddComponent<TakeScreenshot>();
}
