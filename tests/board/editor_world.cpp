/*
 * Sets up a small board editor for tests: a camera looking straight down and three editing layers
 * for roads, props and lines, fed with simple templates. Construction builds the scene and then
 * makes the road layer active. Tests choose a layer, then press or drag on cells given by id;
 * these become world positions for the simulated pointer. The resulting roads are read back from
 * the road layer's grid as a shape name and a turn.
 */
#include "tests/board/editor_world.h"

#include <cmath>

#include "board/grid_geometry.h"
#include "engine/assets/primitives.h"
#include "engine/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/mesh_renderer.h"

namespace testworld {

namespace {

engine::Template TileTemplate(RoadType type, int variant) {
    // The space between type and variant matters: ShapeAt cuts the name there to get the shape
    // back.
    std::string name = std::string(RoadTypeName(type)) + " " + std::to_string(variant);
    return engine::Template(name, [](engine::GameObject& root) {
        root.layer = engine::Layers::NameToLayer("Road");
        // Below the road surface, so pointer rays reach the layer's plane above it.
        auto& collider = root.AddComponent<engine::BoxCollider>();
        // Half a unit thick and centered at -0.25, the box spans y from -0.5 to 0, so its top is
        // level with the ground.
        collider.size = {12, 0.5f, 12};
        collider.center = {0, -0.25f, 0};
    });
}

// The pointer hits this plane; the layer sizes it to the board.
void AddPlanes(engine::GameObject& layerObject, TileEditor& layer) {
    engine::GameObject& collider = layerObject.CreateChild("Collider");
    collider.AddComponent<engine::BoxCollider>().size = {10, 0.01f, 10};
    engine::GameObject& grid = layerObject.CreateChild("Grid");
    grid.AddComponent<engine::MeshRenderer>(engine::PlaneMesh(), nullptr);
    // The grid starts hidden, and Activate doesn't show it: that switches only the collider
    // planes.
    grid.SetActive(false);
    layer.colliderPlane = &collider;
    layer.gridPlane = &grid;
}

}  // namespace

std::vector<RoadTile> TestRoadTiles() {
    std::vector<RoadTile> tiles;
    for (RoadType type : {RoadType::I, RoadType::L, RoadType::T, RoadType::X, RoadType::End})
        tiles.push_back({type, {TileTemplate(type, 0), TileTemplate(type, 1)}});
    return tiles;
}

std::vector<engine::Template> TestProps() {
    std::vector<engine::Template> props;
    for (int i = 0; i < 2; ++i)
        props.emplace_back("Prop " + std::to_string(i), [](engine::GameObject& root) {
            // A collider on the prop itself is switched off by the layer; the child's stays.
            root.AddComponent<engine::BoxCollider>();
            engine::GameObject& blocker = root.CreateChild("Blocker");
            // The camera's event mask leaves this layer out, so the blocker can't catch the
            // pointer in place of the plane.
            blocker.layer = engine::Layers::NameToLayer("Prop");
            blocker.AddComponent<engine::BoxCollider>().size = {7, 4, 7};
        });
    return props;
}

EditorWorld::EditorWorld() {
    world.Build([this](engine::Scene& scene) {
        // Straight down on the board; pointer rays pass through props to the layers' planes.
        engine::GameObject& eye = scene.CreateObject("Camera");
        eye.tag = engine::Camera::kMainCameraTag;
        eye.transform().SetPosition({114, 400, 90});
        // Looking straight down is parallel to the usual up axis, so forward is given as the up
        // direction to fix the camera's turn.
        eye.transform().LookAt({114, 0, 90}, engine::Vec3::Forward());
        eye.AddComponent<engine::Camera>().eventMask = ~engine::LayerMask::GetMask({"Prop"});

        roadParent = &scene.CreateObject("Roads");
        engine::GameObject& propParent = scene.CreateObject("Props");

        engine::GameObject& roadLayer = scene.CreateObject("Road Layer");
        roads = &roadLayer.AddComponent<RoadEditor>();
        roads->parent = roadParent;
        roads->tileTemplates = TestRoadTiles();
        AddPlanes(roadLayer, *roads);

        engine::GameObject& propLayer = scene.CreateObject("Prop Layer");
        props = &propLayer.AddComponent<PropEditor>();
        props->parent = &propParent;
        props->tileTemplates = TestProps();
        AddPlanes(propLayer, *props);

        engine::GameObject& lineLayer = scene.CreateObject("Line Layer");
        lines = &lineLayer.AddComponent<LineHelperEditor>();
        lines->lineTemplate = engine::Template(
            "Line", [](engine::GameObject& root) { root.AddComponent<engine::LineRenderer>(); });
        AddPlanes(lineLayer, *lines);
    });
    // Runs after Build because Activate uses all three layers and their planes, which the scene
    // callback fills in.
    Activate(*roads);
}

// Leaves one layer enabled, with only its plane to catch the pointer. The list names its element
// type because the three pointers have different types.
void EditorWorld::Activate(TileEditor& layer) {
    for (TileEditor* each : std::initializer_list<TileEditor*>{roads, props, lines}) {
        each->SetEnabled(each == &layer);
        each->colliderPlane->SetActive(each == &layer);
    }
}

void EditorWorld::Press(std::int32_t id, engine::PointerButton button) {
    input.PressAt(Centre(id), button);
    input.Release(button);
}

// Needs at least one id, since the first is where the press starts. The ids 5, 6, 7 press at 5 and
// move through 6 and 7.
void EditorWorld::Drag(const std::vector<std::int32_t>& ids) {
    std::vector<engine::Vec3> through;
    for (std::size_t i = 1; i < ids.size(); ++i) through.push_back(Centre(ids[i]));
    input.Drag(Centre(ids.front()), through);
}

// Returns an empty string for a cell with no entry or a null one. A tile named "L 1" gives "L".
std::string EditorWorld::ShapeAt(std::int32_t id) const {
    auto it = roads->GameGrid().find(id);
    if (it == roads->GameGrid().end() || !it->second) return "";
    const std::string& name = it->second->name;
    return name.substr(0, name.find(' '));
}

int EditorWorld::TurnAt(std::int32_t id) const {
    auto it = roads->GameGrid().find(id);
    if (it == roads->GameGrid().end() || !it->second) return -1;
    // Rounding absorbs small errors in the angle, and the two remainders bring it into 0 to 359:
    // 359.9999 becomes 0 and -90 becomes 270. An empty cell gives -1, which no real turn can
    // equal.
    int turn = static_cast<int>(std::lround(it->second->transform().eulerAngles().y));
    return ((turn % 360) + 360) % 360;
}

engine::Vec3 EditorWorld::Centre(std::int32_t id) {
    // Ids are read against the grid size that includes the border.
    return GridGeometry::GridToWorldPosition(id, GridGeometry::BorderedGridSize());
}

}  // namespace testworld
