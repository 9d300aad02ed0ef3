#pragma once
// A headless level editor: road, prop and line helper layers on one board, each with its
// collider plane, painted through injected pointer presses and drags.

#include <cstdint>
#include <string>

#include "board/line_helper_editor.h"
#include "board/prop_editor.h"
#include "board/road_editor.h"
#include "engine/headless_world.h"
#include "engine/input/input_injector.h"

namespace testworld {

// Tile templates named after their shape ("I 0", "End 1", ...), with a collider on "Road".
std::vector<RoadTile> TestRoadTiles();
// Props with a child collider on the layer "Prop", named "Prop 0" and "Prop 1".
std::vector<engine::Template> TestProps();

class EditorWorld {
public:
    EditorWorld();

    engine::HeadlessWorld world;
    engine::InputInjector input{world};
    RoadEditor* roads = nullptr;
    PropEditor* props = nullptr;
    LineHelperEditor* lines = nullptr;
    engine::GameObject* roadParent = nullptr;

    // Pointer input on cells, through the camera above the board.
    void Press(std::int32_t id, engine::PointerButton button = engine::PointerButton::Primary);
    // Press on the first cell, then one move per frame over the others, then release.
    void Drag(const std::vector<std::int32_t>& ids);

    // Only the chosen layer takes pointer input, as the editor's layer buttons do.
    void Activate(TileEditor& layer);

    // The shape ("I", "L", "T", "X", "End") and turn in degrees (0 ... 359) of a road cell;
    // empty when it has no tile.
    std::string ShapeAt(std::int32_t id) const;
    int TurnAt(std::int32_t id) const;

    static engine::Vec3 Centre(std::int32_t id);
};

}  // namespace testworld
