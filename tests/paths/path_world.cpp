/*
 * Builds a playable puzzle round entirely in code and drives it with injected pointer input. The
 * PathWorld constructor sets up the camera, ground, round handler and editing layers; a test then
 * calls Load with a level and Play, or the single phases, before it drags cars. Tests name places
 * by cell id, and the helpers here convert between ids and world positions in both directions. The
 * templates at the top stand in for the game's tiles, blocks and cars with little more than
 * colliders and sprites, and CarLog records what a car announces.
 */
#include "tests/paths/path_world.h"

#include <stdexcept>

#include "board/grid_geometry.h"
#include "engine/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/sprite_renderer.h"
#include "paths/alt_start_block.h"
#include "paths/finish_block.h"
#include "paths/marker_animator.h"
#include "paths/required_block.h"
#include "paths/start_block.h"
#include "paths/universal_block.h"

namespace pathworld {

namespace {

std::string CellText(engine::Vec3 position) {
    std::int32_t id = 0;
    GridGeometry::WorldToGridPosition(position, id, GridGeometry::BorderedGridSize());
    return std::to_string(id);
}

engine::SpriteRenderer& AddSprite(engine::GameObject& parent, const std::string& name) {
    return parent.CreateChild(name).AddComponent<engine::SpriteRenderer>();
}

// Road surfaces lie at height 0, as the blocks' height fit expects.
engine::Template RoadTile() {
    return engine::Template("Road", [](engine::GameObject& root) {
        root.layer = engine::Layers::NameToLayer("Road");
        auto& box = root.AddComponent<engine::BoxCollider>();
        // The box is 0.5 thick and centred at -0.25, so its top is exactly at height 0. Its width
        // of 12 makes neighbouring tiles meet without a gap for a drag to fall through.
        box.size = {12, 0.5f, 12};
        box.center = {0, -0.25f, 0};
    });
}

engine::Template CarTemplate() {
    return engine::Template("Car", [](engine::GameObject& root) {
        root.AddComponent<CarNavigator>();
        auto& box = root.AddComponent<engine::BoxCollider>();
        // The box stands on the road, from 0 to 3, which gives a press on the car something to hit
        // above the tile.
        box.size = {6, 3, 6};
        box.center = {0, 1.5f, 0};
        AddSprite(root, "Marker");
    });
}

template <class Block>
engine::Template BlockTemplate(const std::string& name) {
    return engine::Template(name, [](engine::GameObject& root) {
        // The mask has to name the layer that RoadTile puts its tiles on, because the block fits
        // its height to the road found there.
        root.AddComponent<Block>().roadLayer = engine::LayerMask::GetMask({"Road"});
        AddSprite(root, "Marker");
    });
}

engine::Template StartTemplate() {
    engine::Template car = CarTemplate();
    // The car template is captured by value: this function runs when the template is instantiated,
    // long after the local variable is gone.
    return engine::Template("Start", [car](engine::GameObject& root) {
        auto& start = root.AddComponent<StartBlock>();
        start.roadLayer = engine::LayerMask::GetMask({"Road"});
        start.carTemplate = car;
        AddSprite(root, "Marker");
        start.rulesSprite = &AddSprite(root, "Rules");
    });
}

engine::Template AltStartTemplate() {
    return engine::Template("Alt start", [](engine::GameObject& root) {
        root.AddComponent<AltStartBlock>().roadLayer = engine::LayerMask::GetMask({"Road"});
        root.layer = engine::Layers::NameToLayer("Block");
        auto& hitArea = root.AddComponent<engine::BoxCollider>();
        // A thin slab from 0 to 0.2, just above the road, so a pointer ray from the camera meets
        // it before the tile underneath.
        hitArea.size = {10, 0.2f, 10};
        hitArea.center = {0, 0.1f, 0};
        AddSprite(root, "Marker");
    });
}

// The first child carries the order scale; the flash pulses from nothing to twice the size.
engine::Template RequiredTemplate() {
    return engine::Template("Checkpoint", [](engine::GameObject& root) {
        root.AddComponent<RequiredBlock>().roadLayer = engine::LayerMask::GetMask({"Road"});
        engine::GameObject& order = root.CreateChild("Order");
        AddSprite(order, "Marker");
        auto& animator = order.AddComponent<MarkerAnimator>();
        animator.sprite = &AddSprite(order, "Flash");
        animator.scaleMinMax = {0, 2};
    });
}

}  // namespace

void UseTestTemplates(StartFinishEditor& layer) {
    layer.startTemplate = StartTemplate();
    // The two finish templates differ only in name; both carry the same FinishBlock component.
    layer.finishTemplate = BlockTemplate<FinishBlock>("Finish");
    layer.altFinishTemplate = BlockTemplate<FinishBlock>("Alt finish");
    layer.requiredTemplate = RequiredTemplate();
    layer.universalTemplate = BlockTemplate<UniversalBlock>("Universal");
    layer.altStartTemplate = AltStartTemplate();
}

engine::Vec3 Centre(std::int32_t id) {
    return GridGeometry::GridToWorldPosition(id, GridGeometry::BorderedGridSize());
}

StartBlockData Path(std::vector<std::int32_t> starts, std::vector<std::int32_t> finishes, int color,
                    std::vector<std::int32_t> checkpoints) {
    return {std::move(starts), std::move(finishes), color, std::move(checkpoints)};
}

PuzzleLevel Level(std::vector<std::int32_t> roads, std::vector<StartBlockData> paths) {
    PuzzleLevel level;
    level.d = GridGeometry::BorderedGridSize();
    level.r = std::move(roads);
    level.s = std::move(paths);
    return level;
}

std::vector<std::int32_t> Row(std::int32_t from, int count) {
    std::vector<std::int32_t> cells;
    for (int i = 0; i < count; ++i) cells.push_back(from + i);
    return cells;
}

CarLog::CarLog(CarNavigator& car) {
    // Builds one handler for each kind of step, so the three path events share their formatting.
    // The handlers hold a pointer to this log and are not removed here, so the log must stay where
    // it is and outlive the car's events.
    auto step = [this](const char* kind) {
        return [this, kind](CarNavigator*, engine::Vec3 from, engine::Vec3 to) {
            lines.push_back(std::string(kind) + " " + CellText(from) + ">" + CellText(to));
        };
    };
    car.onPathAdded.Add(step("added"));
    car.onPathRemoved.Add(step("removed"));
    car.onPathDeclined.Add(step("declined"));
    car.onNewStartPosition.Add(
        [this](CarNavigator*, engine::Vec3 start) { lines.push_back("start " + CellText(start)); });
    car.onActiveChanged.Add([this](CarNavigator*) { lines.push_back("active"); });
}

PathWorld::PathWorld() {
    world.Build([this](engine::Scene& scene) {
        engine::GameObject& eye = scene.CreateObject("Camera");
        eye.tag = engine::Camera::kMainCameraTag;
        // Above the middle of the board: with cells 12 wide, 19 columns span 228 and 15 rows span
        // 180, so the centre is (114, 90). Looking straight down, the camera needs an up direction
        // other than the vertical, hence Forward.
        eye.transform().SetPosition({114, 200, 90});
        eye.transform().LookAt({114, 0, 90}, engine::Vec3::Forward());
        eye.AddComponent<engine::Camera>();

        // Pointer rays that miss the roads still hit the ground.
        auto& ground = scene.CreateObject("Ground").AddComponent<engine::BoxCollider>();
        // The top of the ground is at -1.5 + 0.5 = -1, below the road surface at 0, so from above
        // a road is always hit first.
        ground.size = {1000, 1, 1000};
        ground.center = {0, -1.5f, 0};

        handler = &scene.CreateObject("Round").AddComponent<PuzzleGameHandler>();
        levelRoot = &scene.CreateObject("Level");
        levelRoot->tag = "LevelRoot";
        engine::GameObject& roadParent = levelRoot->CreateChild("Roads");

        engine::GameObject& layers = scene.CreateObject("Layers");
        game = &layers.AddComponent<GameEditor>();
        game->roadParent = &roadParent;
        game->handler = handler;

        roads = &layers.CreateChild("Road layer").AddComponent<RoadEditor>();
        roads->editMode = false;
        roads->parent = &roadParent;
        // Each road type gets the same flat tile, so the shape of a road makes no difference to
        // the colliders in these rounds.
        for (RoadType type : {RoadType::I, RoadType::L, RoadType::T, RoadType::X, RoadType::End})
            roads->tileTemplates.push_back({type, {RoadTile()}});

        layer = &layers.CreateChild("Start/finish layer").AddComponent<StartFinishEditor>();
        layer->editMode = false;
        layer->parent = levelRoot;
        layer->pathColors = Palette();
        UseTestTemplates(*layer);

        rules = &layers.CreateChild("Rules layer").AddComponent<RulesEditor>();
        rules->editMode = false;
        rules->startFinish = layer;
    });
}

// Roads go in before the start/finish layer, whose blocks fit their height to the road, and the
// rules layer, which refers to the start/finish layer, comes last.
void PathWorld::Load(const PuzzleLevel& level) {
    game->LoadLevel(level);
    roads->LoadLevel(level);
    layer->LoadLevel(level);
    rules->LoadLevel(level);
}

void PathWorld::Init() {
    world.Step();
}

void PathWorld::BeforeStart() {
    handler->GameBeforeStart();
}

void PathWorld::Play() {
    Init();
    BeforeStart();
    // The extra 0.1 is two frames of 0.05, so rounding in the summed frame times cannot leave the
    // round just short of its start.
    world.RunFor(handler->startDelay + 0.1f);
}

StartBlock* PathWorld::StartOf(std::int32_t startCell) const {
    const StartFinishPair* path = layer->GetPair(startCell);
    // Null when no path begins at this cell, which lets a test check for absence; CarOf throws
    // instead.
    return path ? path->start.Get() : nullptr;
}

CarNavigator& PathWorld::CarOf(std::int32_t startCell) const {
    StartBlock* start = StartOf(startCell);
    // Fails with the cell's number instead of dereferencing null, for example when a test asks for
    // a car before Init has created it.
    if (!start || !start->car()) throw std::logic_error("no car at " + std::to_string(startCell));
    return *start->car();
}

std::vector<std::int32_t> PathWorld::PathOf(const CarNavigator& car) const {
    std::vector<std::int32_t> cells;
    // Gives one id per stored position in path order, so a cell that occurs twice is listed twice.
    for (engine::Vec3 position : car.pathPositions()) {
        std::int32_t id = 0;
        GridGeometry::WorldToGridPosition(position, id, GridGeometry::BorderedGridSize());
        cells.push_back(id);
    }
    return cells;
}

void PathWorld::DragCar(const CarNavigator& car, const std::vector<std::int32_t>& cells) {
    std::vector<engine::Vec3> points;
    for (std::int32_t id : cells) points.push_back(Centre(id));
    DragCarTo(car, points);
}

void PathWorld::DragCarTo(const CarNavigator& car, const std::vector<engine::Vec3>& points) {
    // The press lands on the car's position at the time of the call, so a second drag picks the
    // car up where the first one left it. The points are used as given, which allows targets away
    // from cell centres.
    input.Drag(car.transform().position(), points);
}

void PathWorld::PressCell(std::int32_t id) {
    // Press and release with no movement in between, so this is a click and not a drag.
    input.PressAt(Centre(id));
    input.Release();
}

}  // namespace pathworld
