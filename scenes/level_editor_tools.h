#pragma once
// The level editor's tool bar and camera. One tool at a time takes the pointer: it switches on
// its layer (the layer's plane takes the presses and drags) and the layer's options, and off
// every other layer. The eraser makes every press clear instead. The camera looks straight
// down on the board and keeps it whole in the screen's part between the editor's panels.

#include <map>
#include <vector>

#include "board/line_helper_editor.h"
#include "board/prop_editor.h"
#include "catalogue/shuffle_editor.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "paths/nav_road_editor.h"
#include "paths/nav_rules_editor.h"
#include "paths/start_finish_editor.h"

enum class EditorTool {
    Roads,
    TightRoads,
    Grass,
    StartFinish,
    Checkpoints,
    Universal,
    AltStart,
    AltFinish,
    Props,
    Lines,
    PathRules,
    Shuffle,
    Locks,
};

class LevelEditorTools : public engine::Component {
public:
    engine::Ref<NavRoadEditor> roads;
    engine::Ref<StartFinishEditor> paths;
    engine::Ref<NavRulesEditor> rules;
    engine::Ref<PropEditor> props;
    engine::Ref<LineHelperEditor> lines;
    engine::Ref<ShuffleEditor> shuffle;
    // The tool buttons, lit while their tool is chosen.
    std::map<EditorTool, engine::Ref<engine::Image>> toolImages;
    engine::Ref<engine::Image> eraserImage;
    engine::Rgba idleColor;
    engine::Rgba chosenColor;

    void SelectTool(EditorTool tool);
    void ToggleEraser();
    EditorTool tool() const { return m_tool; }
    bool erasing() const { return m_erasing; }
    TileEditor* activeLayer() const;

protected:
    void Start() override { SelectTool(m_tool); }

private:
    std::vector<TileEditor*> Layers() const;
    void Light();

    EditorTool m_tool = EditorTool::Roads;
    bool m_erasing = false;
};

// Canvas units of the panels around the board.
struct EditorMargins {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class EditorCamera : public engine::Component {
public:
    engine::Vec3 boardCentre;
    engine::Vec2 boardSize;  // world units along x and z
    EditorMargins margins;   // at the canvas's reference height
    float referenceHeight = 720;

protected:
    void LateUpdate() override { Place(); }
    void Start() override { Place(); }

private:
    void Place();
};
