/*
 * Keeps the chosen tool, the eraser and the layers in step, and fits the camera to the space
 * between the panels. SelectTool and ToggleEraser change the state, push it to the layers and end
 * in Light, which colours the buttons from it. EditorCamera works on its own, computing its place
 * anew each frame from the screen size and margins.
 */
#include "scenes/level_editor_tools.h"

#include <algorithm>
#include <cmath>

void LevelEditorTools::SelectTool(EditorTool tool) {
    m_tool = tool;
    TileEditor* active = activeLayer();
    for (TileEditor* layer : Layers()) {
        // If the chosen tool's layer is not set, active is null and matches no entry, so all
        // layers go off.
        layer->SetEnabled(layer == active);
        if (layer->colliderPlane) layer->colliderPlane->SetActive(layer == active);
    }
    if (roads) {
        // Every option is written on each choice, true or false: going from Grass to Roads stays
        // on one layer, and only the false clears the grass option.
        roads->forceTightTile(tool == EditorTool::TightRoads);
        roads->forceNonWalkableTile(tool == EditorTool::Grass);
    }
    if (paths) {
        paths->forceRequiredGoal(tool == EditorTool::Checkpoints);
        paths->forceUniversalGoal(tool == EditorTool::Universal);
        paths->forceAlternativeStart(tool == EditorTool::AltStart);
        paths->forceAlternativeFinish(tool == EditorTool::AltFinish);
    }
    if (shuffle) shuffle->forceLockSetup(tool == EditorTool::Locks);
    Light();
}

void LevelEditorTools::ToggleEraser() {
    m_erasing = !m_erasing;
    // All layers are told, not just the active one, so the eraser stays on when the tool changes.
    for (TileEditor* layer : Layers()) layer->forceClearTile(m_erasing);
    Light();
}

TileEditor* LevelEditorTools::activeLayer() const {
    switch (m_tool) {
        case EditorTool::Roads:
        case EditorTool::TightRoads:
        case EditorTool::Grass:
            return roads.Get();
        case EditorTool::StartFinish:
        case EditorTool::Checkpoints:
        case EditorTool::Universal:
        case EditorTool::AltStart:
        case EditorTool::AltFinish:
            return paths.Get();
        case EditorTool::Props:
            return props.Get();
        case EditorTool::Lines:
            return lines.Get();
        case EditorTool::PathRules:
            return rules.Get();
        case EditorTool::Shuffle:
        case EditorTool::Locks:
            return shuffle.Get();
    }
    return nullptr;
}

std::vector<TileEditor*> LevelEditorTools::Layers() const {
    std::vector<TileEditor*> layers;
    for (TileEditor* layer : std::initializer_list<TileEditor*>{
             roads.Get(), paths.Get(), rules.Get(), props.Get(), lines.Get(), shuffle.Get()})
        if (layer) layers.push_back(layer);
    return layers;
}

void LevelEditorTools::Light() {
    for (auto& [tool, image] : toolImages)
        if (image) image->color = tool == m_tool ? chosenColor : idleColor;
    if (eraserImage) eraserImage->color = m_erasing ? chosenColor : idleColor;
}

void EditorCamera::Place() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    const engine::Screen& screen = engine::Screen::Current(engine());
    if (!camera || screen.width <= 0 || screen.height <= 0) return;
    const float width = static_cast<float>(screen.width);
    const float height = static_cast<float>(screen.height);
    const float scale = height / referenceHeight;
    // At least 30% of the screen counts as free, which keeps the divisors below positive in a very
    // small window.
    const float freeWidth = std::max(width - (margins.left + margins.right) * scale, width * 0.3f);
    const float freeHeight =
        std::max(height - (margins.top + margins.bottom) * scale, height * 0.3f);
    constexpr float kRoom = 1.04f;  // a little ground around the border ring
    // The height of the world the screen shows, so that the board fits the free part.
    const float shown =
        kRoom * std::max(boardSize.y * height / freeHeight, boardSize.x * height / freeWidth);
    // Half the vertical view angle in radians; at distance d the screen shows 2 * d * tan(halfFov)
    // of the ground.
    const float halfFov = camera->fieldOfView * 0.5f * 3.14159265f / 180.0f;
    const float distance = shown / (2 * std::tan(halfFov));
    const float perPixel = shown / height;
    // The middle of the free part, from the screen's middle, in world units.
    const float offsetX = ((margins.left - margins.right) * scale / 2) * perPixel;
    const float offsetZ = ((margins.bottom - margins.top) * scale / 2) * perPixel;
    // With margins of 150 left and 200 right the offset is -25 pixels, so the camera moves right
    // and the board appears 25 pixels left, mid-way between the panels.
    transform().SetPosition({boardCentre.x - offsetX, distance, boardCentre.z - offsetZ});
    // Looking straight down, the usual up vector would be parallel to the view, so +z is used as
    // the top of the screen.
    transform().LookAt({boardCentre.x - offsetX, 0, boardCentre.z - offsetZ},
                       engine::Vec3::Forward());
}
