#pragma once
// Draws the engine's UI model with Dear ImGui, inside the window's ImGui frame. Everything is
// drawn into one full-screen window that takes no input, canvas by canvas in drawing order, so
// the model's order is the order on screen; pointer input reaches the widgets through the
// engine's event system as it does headless. Only text fields get ImGui windows of their own,
// where ImGui does the editing and the field's rules are applied to every keystroke.

#include <imgui.h>

#include <vector>

#include "app/window/ui_fonts.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"

namespace tileways::window {

class GlRenderer;
class WindowApp;

// Draws the engine's UI over the window's 3D image, and keeps keys and typed text from the
// game while the player types into a text field.
void AttachUi(WindowApp& app);

class UiRenderer {
public:
    // Needs a current ImGui context; the renderer gives textures their GL names.
    UiRenderer(engine::Engine& engine, GlRenderer& renderer);

    // The frame's UI; call between ImGui::NewFrame and ImGui::Render.
    void Draw();

private:
    // UI screen space (y up) to ImGui's (y down) and back.
    struct Mapping {
        float scaleX = 1, scaleY = 1, screenHeight = 0;
        ImVec2 Point(engine::Vec2 p) const { return {p.x * scaleX, (screenHeight - p.y) * scaleY}; }
        ImVec2 TopLeft(const engine::Rect& r) const { return Point({r.x, r.max().y}); }
        ImVec2 BottomRight(const engine::Rect& r) const { return Point({r.max().x, r.y}); }
        ImVec2 Size(const engine::Rect& r) const { return {r.width * scaleX, r.height * scaleY}; }
        engine::Vec2 FromImGui(ImVec2 p) const {
            return {p.x / scaleX, screenHeight - p.y / scaleY};
        }
    };

    void DrawNode(ImDrawList& list, const engine::UiNode& node);
    void DrawComponent(ImDrawList& list, engine::Component& c, const engine::Rect& rect,
                       float scale);
    void DrawImage(ImDrawList& list, const engine::Image& image, const engine::Rect& rect);
    void DrawRawImage(ImDrawList& list, const engine::RawImage& image, const engine::Rect& rect);
    void DrawText(ImDrawList& list, const engine::Text& text, const engine::Rect& rect,
                  float scale);
    void DrawButton(ImDrawList& list, const engine::Button& button, const engine::Rect& rect);
    void DrawToggle(ImDrawList& list, const engine::Toggle& toggle, const engine::Rect& rect);
    void DrawDropdown(ImDrawList& list, engine::Dropdown& dropdown, const engine::Rect& rect,
                      float scale);
    void DrawDropdownList(ImDrawList& list, const engine::Dropdown& dropdown, float scale);
    void DrawSlider(ImDrawList& list, const engine::Slider& slider, const engine::Rect& rect);
    void DrawScrollbar(ImDrawList& list, const engine::Scrollbar& bar, const engine::Rect& rect);
    void DrawInputField(engine::InputField& field, const engine::Rect& rect, ImVec4 clip,
                        float scale);
    ImTextureID TextureOf(const std::shared_ptr<engine::Texture>& texture);

    struct PendingField {
        engine::Ref<engine::InputField> field;
        engine::Rect rect;
        ImVec4 clip;
        float scale;
    };

    engine::Engine& m_engine;
    GlRenderer& m_renderer;
    UiFonts m_fonts;
    Mapping m_map;
    std::vector<PendingField> m_fields;  // drawn after the canvases, each in its own window
    std::vector<std::pair<engine::Ref<engine::Dropdown>, float>> m_openLists;  // and then these
    engine::Ref<engine::Selectable> m_focused;  // the selection last given the keyboard
};

}  // namespace tileways::window
