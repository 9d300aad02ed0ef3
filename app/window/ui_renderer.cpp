/*
 * Turns the engine's UI tree into ImGui draw commands once per frame. Draw first sets m_map, the
 * mapping from engine screen units to ImGui's, because the drawing methods read it; then it walks
 * the canvases, and each node passes through DrawNode to DrawComponent, which picks a method by
 * the component's type. Input fields and expanded dropdowns are only collected on that walk and
 * drawn after it, so they lie above the other widgets. Text typed into a field flows back into the
 * model through DrawInputField. AttachUi hooks all this into the window's overlays and events.
 */
#include "app/window/ui_renderer.h"

#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "app/window/gl_renderer.h"
#include "app/window/window_app.h"
#include "engine/camera.h"

namespace tileways::window {

using engine::Rect;
using engine::Vec2;

namespace {

// Shared by the full-screen window and the text fields' windows. Draw adds NoInputs for the first;
// the fields must go without it, or ImGui could not edit them.
constexpr ImGuiWindowFlags kOverlayFlags =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
    ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
    ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoMove |
    ImGuiWindowFlags_NoScrollWithMouse;
constexpr float kRounding = 4;  // canvas units
constexpr float kPadding = 6;   // canvas units, before captions

// ImGui clamps each channel to 0..1 while packing, so a brighter color saturates instead of
// wrapping round.
ImU32 Color(engine::Rgba c) {
    return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a});
}

// A theme color with its alpha multiplied by `alpha`. The filled part of a slider that is off, for
// example, is drawn with 0.6 * 0.45 = 0.27 of the theme's alpha.
ImU32 Style(ImGuiCol color, float alpha = 1) {
    ImVec4 c = ImGui::GetStyleColorVec4(color);
    c.w *= alpha;
    return ImGui::ColorConvertFloat4ToU32(c);
}

// The factor widgets pass to Style, so that one that cannot be used looks faded.
float Opacity(const engine::Selectable& widget) {
    return widget.IsInteractable() ? 1.0f : 0.45f;
}

// Each axis has its own factor: between (10, 10) and (30, 30), t = (0.22, 0.52) gives (14.4,
// 20.4).
ImVec2 Lerp(ImVec2 a, ImVec2 b, ImVec2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

// The part of the rect [lo, hi] an image shows at `fill`, as a fan: its first point is the
// centre all triangles share.
std::vector<ImVec2> FillFan(ImVec2 lo, ImVec2 hi, engine::FillMethod method, float fill) {
    switch (method) {
        case engine::FillMethod::Horizontal:
            // Grows from the left edge: a rect 100 wide at fill 0.25 keeps x from 0 to 25. The
            // shared first point is a corner here, which serves a convex shape as well as its
            // centre.
            return {lo,
                    {lo.x + (hi.x - lo.x) * fill, lo.y},
                    {lo.x + (hi.x - lo.x) * fill, hi.y},
                    {lo.x, hi.y}};
        case engine::FillMethod::Vertical:
            // Grows from the bottom edge. Since y runs down, a rect 50 high at fill 0.25 starts at
            // y = 37.5 and ends at 50.
            return {{lo.x, hi.y - (hi.y - lo.y) * fill},
                    {hi.x, hi.y - (hi.y - lo.y) * fill},
                    hi,
                    {lo.x, hi.y}};
        case engine::FillMethod::Radial360:
            break;
    }
    ImVec2 c{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
    float hw = (hi.x - lo.x) * 0.5f, hh = (hi.y - lo.y) * 0.5f;
    // Clockwise from twelve o'clock, meeting the rect's edge; corners are where edges turn.
    auto edgePoint = [&](float angle) {
        // Angle 0 points up because y runs down, and a growing angle turns to the right.
        float dx = std::sin(angle), dy = -std::cos(angle);
        // The distance along the ray to whichever edge it meets first. A ray parallel to an edge
        // pair would divide by almost zero, so that pair gets a huge distance and the other one
        // wins: at angle 0 the result is hh.
        float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f,
                           std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
        return ImVec2{c.x + dx * t, c.y + dy * t};
    };
    // `corner` is the angle from twelve o'clock to the top right corner: 45 degrees for a square,
    // about 63 for a rect twice as wide as high. The other three corners follow from it by
    // symmetry.
    float end = fill * 2 * engine::kPi, corner = std::atan2(hw, hh);
    std::vector<ImVec2> fan{c, edgePoint(0)};
    // Corners must come in clockwise order, and only those before the end are added. A square at
    // fill 0.5 ends at 180 degrees and takes the corners at 45 and 135, giving five points and
    // three triangles.
    for (float a : {corner, engine::kPi - corner, engine::kPi + corner, 2 * engine::kPi - corner})
        if (a < end) fan.push_back(edgePoint(a));
    // At fill 1 this point falls on twelve o'clock again and closes the shape; at fill 0 it
    // repeats the first edge point, leaving one triangle without area.
    fan.push_back(edgePoint(end));
    return fan;
}

// Draws a fan; texture coordinates run from uvLo to uvHi over [lo, hi].
void DrawFan(ImDrawList& list, const std::vector<ImVec2>& fan, ImVec2 lo, ImVec2 hi, ImVec2 uvLo,
             ImVec2 uvHi, ImU32 color) {
    if (fan.size() < 3) return;
    auto triangles = static_cast<int>(fan.size()) - 2;
    // The reserved counts must match what is written below exactly: one vertex for each point and
    // three indices for each triangle.
    list.PrimReserve(triangles * 3, static_cast<int>(fan.size()));
    // Read after PrimReserve, which may start a new vertex range and reset the index, and before
    // PrimWriteVtx, which advances it.
    auto base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
    for (ImVec2 p : fan) {
        // The point's place in the rect as 0..1, so a partly filled image shows a cut-off part of
        // its texture, not a squeezed whole. A rect without width or height uses 0 to avoid
        // dividing by zero.
        ImVec2 t{hi.x > lo.x ? (p.x - lo.x) / (hi.x - lo.x) : 0,
                 hi.y > lo.y ? (p.y - lo.y) / (hi.y - lo.y) : 0};
        list.PrimWriteVtx(p, Lerp(uvLo, uvHi, t), color);
    }
    for (int i = 0; i < triangles; ++i) {
        // Triangle i joins point 0 with points i + 1 and i + 2, so four points give (0, 1, 2) and
        // (0, 2, 3).
        list.PrimWriteIdx(base);
        list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
        list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 2));
    }
}

// The largest rect of the texture's shape centred in [lo, hi].
void FitAspect(ImVec2& lo, ImVec2& hi, const engine::Texture& texture) {
    // Without a size there is no shape to keep; the rect stays as it is and the division below is
    // avoided.
    if (texture.width() <= 0 || texture.height() <= 0) return;
    float w = hi.x - lo.x, h = hi.y - lo.y;
    float aspect = static_cast<float>(texture.width()) / static_cast<float>(texture.height());
    // A rect wider than the texture is limited by its height, otherwise by its width: a square
    // texture in a 200 x 100 rect becomes 100 x 100, with 50 left free on either side.
    ImVec2 size = w / h > aspect ? ImVec2{h * aspect, h} : ImVec2{w, w / aspect};
    ImVec2 c{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
    lo = {c.x - size.x * 0.5f, c.y - size.y * 0.5f};
    hi = {c.x + size.x * 0.5f, c.y + size.y * 0.5f};
}

// Keeps a field's text to the field's rules while ImGui edits it.
int ApplyFieldRules(ImGuiInputTextCallbackData* data) {
    // The field arrives as the user data DrawInputField hands to ImGui along with this callback.
    auto& field = *static_cast<engine::InputField*>(data->UserData);
    std::string_view typed(data->Buf, static_cast<std::size_t>(data->BufTextLen));
    std::string accepted = field.Accepted(typed);
    if (accepted != typed) {
        // `accepted` holds its own characters, so it survives the change to the buffer that
        // `typed` looks into. Replacing everything leaves the cursor at the end, so it is done
        // only when the rules changed something.
        data->DeleteChars(0, data->BufTextLen);
        data->InsertChars(0, accepted.c_str());
    }
    return 0;
}

// An event hook: true makes WindowApp drop the event before its F11 check and the engine's input.
// Mouse events return false and still reach the engine. WantTextInput was set by the last
// ImGui::NewFrame, so the answer describes the previous frame.
bool IsTyping(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_TEXTEDITING:
            return ImGui::GetIO().WantTextInput;
        default:
            return false;
    }
}

}  // namespace

// The overlay's lambda shares ownership of the UiRenderer, which keeps it alive after this
// function returns.
void AttachUi(WindowApp& app) {
    auto ui = std::make_shared<UiRenderer>(app.engine(), app.renderer());
    app.AddOverlay([ui] { ui->Draw(); });
    app.AddEventHook(IsTyping);
}

// Building m_fonts changes the font atlas, which ImGui locks during a frame, so construct this
// before NewFrame or after Render.
UiRenderer::UiRenderer(engine::Engine& engine, GlRenderer& renderer)
    : m_engine(engine), m_renderer(renderer) {}

void UiRenderer::Draw() {
    ImGuiIO& io = ImGui::GetIO();
    const engine::Screen& screen = engine::Screen::Current(m_engine);
    // At least 1, because the mapping divides by the screen's size.
    float width = static_cast<float>(std::max(1, screen.width));
    float height = static_cast<float>(std::max(1, screen.height));
    // With a display of 1920 x 1080 over a screen of 960 x 540 both scales are 2, and a point at
    // the screen's top, y = 540, maps to (540 - 540) * 2 = 0.
    m_map = {io.DisplaySize.x / width, io.DisplaySize.y / height, height};
    m_fields.clear();
    m_openLists.clear();

    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(io.DisplaySize);
    // Begin reads these values, so they are pushed first. Padding or a border would inset the
    // window's clip rect and cut off the UI at the screen's edges.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::Begin("##tileways-ui", nullptr, kOverlayFlags | ImGuiWindowFlags_NoInputs);
    ImGui::BringWindowToDisplayBack(ImGui::GetCurrentWindow());  // text fields and tools go above
    ImDrawList& list = *ImGui::GetWindowDrawList();
    for (engine::Canvas* canvas : engine::CanvasesInDrawOrder(m_engine))
        for (const engine::UiNode& node : engine::NodesInDrawOrder(*canvas)) DrawNode(list, node);
    ImGui::End();
    ImGui::PopStyleVar(2);

    // Comes after End because each field opens its own window. The reference is checked here,
    // since earlier fields may already have written edits into the model.
    for (PendingField& pending : m_fields)
        if (engine::InputField* field = pending.field.Get())
            DrawInputField(*field, pending.rect, pending.clip, pending.scale);
    // The foreground list lies above all ImGui windows, so an open list also covers the text
    // fields.
    for (auto& [dropdown, scale] : m_openLists)
        if (dropdown) DrawDropdownList(*ImGui::GetForegroundDrawList(), *dropdown, scale);
    // Stored last: DrawInputField compares the current selection with the previous frame's to
    // notice a change.
    m_focused = engine::UiSystem::Of(m_engine).selected;
}

// The components are drawn in the order the object holds them, all over the same rect, so a later
// one covers an earlier one.
void UiRenderer::DrawNode(ImDrawList& list, const engine::UiNode& node) {
    // What a scroll view hides entirely is not drawn: a long list of levels costs only the
    // rows in sight.
    const engine::Rect seen = engine::Rect::Intersect(node.rect, node.clip);
    // A row that only touches the clip rect's edge has an intersection of height 0 and is skipped.
    // Leaving here also keeps a hidden input field out of m_fields, so it gets no window.
    if (seen.width <= 0 || seen.height <= 0) return;
    ImVec2 clipLo = m_map.TopLeft(node.clip), clipHi = m_map.BottomRight(node.clip);
    list.PushClipRect(clipLo, clipHi, true);
    for (auto& c : node.object->components())
        if (c->isActiveAndEnabled()) DrawComponent(list, *c, node.rect, node.scale);
    list.PopClipRect();
    // The clip rect is stored in ImGui coordinates because the field's own window does not inherit
    // the one popped above.
    if (auto* field = node.object->GetComponent<engine::InputField>(); field && field->IsShown())
        m_fields.push_back(
            {field, node.rect, {clipLo.x, clipLo.y, clipHi.x, clipHi.y}, node.scale});
}

// The first matching type wins, and a component of none of these types draws nothing. Input fields
// are absent because DrawNode collects them.
void UiRenderer::DrawComponent(ImDrawList& list, engine::Component& c, const Rect& rect,
                               float scale) {
    if (auto* image = dynamic_cast<engine::Image*>(&c))
        DrawImage(list, *image, rect);
    else if (auto* raw = dynamic_cast<engine::RawImage*>(&c))
        DrawRawImage(list, *raw, rect);
    else if (auto* text = dynamic_cast<engine::Text*>(&c))
        DrawText(list, *text, rect, scale);
    else if (auto* button = dynamic_cast<engine::Button*>(&c))
        DrawButton(list, *button, rect);
    else if (auto* toggle = dynamic_cast<engine::Toggle*>(&c))
        DrawToggle(list, *toggle, rect);
    else if (auto* dropdown = dynamic_cast<engine::Dropdown*>(&c))
        DrawDropdown(list, *dropdown, rect, scale);
    else if (auto* slider = dynamic_cast<engine::Slider*>(&c))
        DrawSlider(list, *slider, rect);
    else if (auto* bar = dynamic_cast<engine::Scrollbar*>(&c))
        DrawScrollbar(list, *bar, rect);
}

// Returns 0 when there is no texture, a name OpenGL gives to no texture object. DrawImage then
// fills with plain color, and DrawRawImage draws nothing.
ImTextureID UiRenderer::TextureOf(const std::shared_ptr<engine::Texture>& texture) {
    GLuint name = texture ? m_renderer.TextureName(texture) : 0;
    return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(name));
}

void UiRenderer::DrawImage(ImDrawList& list, const engine::Image& image, const Rect& rect) {
    ImVec2 lo = m_map.TopLeft(rect), hi = m_map.BottomRight(rect);
    // Changes lo and hi before the fan is built, so fill and texture coordinates both refer to the
    // fitted rect.
    if (image.sprite && image.preserveAspect) FitAspect(lo, hi, *image.sprite);
    std::vector<ImVec2> fan = FillFan(lo, hi, image.fillMethod, image.clampedFill());
    ImTextureID texture = TextureOf(image.sprite);
    if (!texture) {
        // The atlas is the window list's default texture, and its white pixel leaves the color
        // unchanged, so no texture has to be pushed.
        ImVec2 white = ImGui::GetFontTexUvWhitePixel();
        DrawFan(list, fan, lo, hi, white, white, Color(image.drawnColor()));
        return;
    }
    list.PushTextureID(texture);
    DrawFan(list, fan, lo, hi, {0, 0}, {1, 1}, Color(image.drawnColor()));
    list.PopTextureID();
}

// Stretches the whole texture over the rect, without the aspect and fill handling of DrawImage.
void UiRenderer::DrawRawImage(ImDrawList& list, const engine::RawImage& image, const Rect& rect) {
    if (ImTextureID texture = TextureOf(image.texture))
        list.AddImage(texture, m_map.TopLeft(rect), m_map.BottomRight(rect), {0, 0}, {1, 1},
                      Color(image.drawnColor()));
}

void UiRenderer::DrawText(ImDrawList& list, const engine::Text& text, const Rect& rect,
                          float scale) {
    // The rect is already in screen units, but font size and shadow are in canvas units and need
    // `scale` too. The shadow's y is negated because the model's y runs up: (1, -1) at scale 2
    // becomes (2, 2), down and to the right.
    TextBox box{m_map.TopLeft(rect),
                m_map.Size(rect),
                static_cast<float>(text.fontSize) * scale * m_map.scaleY,
                {text.shadowDistance.x * scale * m_map.scaleX,
                 -text.shadowDistance.y * scale * m_map.scaleY}};
    m_fonts.Draw(list, text, box);
}

// The tints lie over the button's picture only if the Graphic comes before the button among the
// object's components, as DrawNode draws them in that order.
void UiRenderer::DrawButton(ImDrawList& list, const engine::Button& button, const Rect& rect) {
    ImVec2 lo = m_map.TopLeft(rect), hi = m_map.BottomRight(rect);
    float rounding = kRounding * m_map.scaleY;
    if (!button.GetComponent<engine::Graphic>()) {  // a bare button still looks like one
        // Pressed is tested before hovered, because a pressed button usually has the pointer over
        // it as well.
        ImGuiCol look = button.isPressed()   ? ImGuiCol_ButtonActive
                        : button.isHovered() ? ImGuiCol_ButtonHovered
                                             : ImGuiCol_Button;
        list.AddRectFilled(lo, hi, Style(look, Opacity(button)), rounding);
        return;
    }
    // Over the button's own picture: lighter under the pointer, darker pressed, dim when off.
    if (!button.IsInteractable())
        list.AddRectFilled(lo, hi, IM_COL32(0, 0, 0, 90), rounding);
    else if (button.isPressed())
        list.AddRectFilled(lo, hi, IM_COL32(0, 0, 0, 40), rounding);
    else if (button.isHovered())
        list.AddRectFilled(lo, hi, IM_COL32(255, 255, 255, 24), rounding);
}

void UiRenderer::DrawToggle(ImDrawList& list, const engine::Toggle& toggle, const Rect& rect) {
    ImVec2 lo = m_map.TopLeft(rect), hi = m_map.BottomRight(rect);
    float alpha = Opacity(toggle), rounding = kRounding * m_map.scaleY;
    if (toggle.group) {  // a tab: the one that is on stands out
        ImGuiCol look = toggle.isOn()        ? ImGuiCol_TabActive
                        : toggle.isHovered() ? ImGuiCol_TabHovered
                                             : ImGuiCol_Tab;
        list.AddRectFilled(lo, hi, Style(look, alpha), rounding);
        return;
    }
    // The box is a square at the left, centred vertically: in a rect 20 wide and 50 high it is 20
    // x 20 and starts 15 below the top.
    float side = std::min(hi.y - lo.y, hi.x - lo.x);
    ImVec2 boxLo{lo.x, lo.y + (hi.y - lo.y - side) * 0.5f}, boxHi{boxLo.x + side, boxLo.y + side};
    list.AddRectFilled(
        boxLo, boxHi, Style(toggle.isHovered() ? ImGuiCol_FrameBgHovered : ImGuiCol_FrameBg, alpha),
        rounding);
    if (!toggle.isOn()) return;
    // The tick's left end, lowest point and right end, as fractions of the box, so that it grows
    // with the box.
    ImVec2 mark[] = {Lerp(boxLo, boxHi, {0.22f, 0.52f}), Lerp(boxLo, boxHi, {0.42f, 0.72f}),
                     Lerp(boxLo, boxHi, {0.78f, 0.30f})};
    list.AddPolyline(mark, 3, Style(ImGuiCol_CheckMark, alpha), ImDrawFlags_None, side * 0.12f);
}

void UiRenderer::DrawDropdown(ImDrawList& list, engine::Dropdown& dropdown, const Rect& rect,
                              float scale) {
    ImVec2 lo = m_map.TopLeft(rect), hi = m_map.BottomRight(rect);
    float alpha = Opacity(dropdown),
          pixels = static_cast<float>(dropdown.fontSize) * scale * m_map.scaleY;
    list.AddRectFilled(
        lo, hi, Style(dropdown.isHovered() ? ImGuiCol_FrameBgHovered : ImGuiCol_FrameBg, alpha),
        kRounding * m_map.scaleY);
    float pad = kPadding * scale * m_map.scaleX, arrow = pixels * 0.5f;
    // Leaves room for padding on both sides and the arrow: at scale 1, a box 200 wide with font
    // size 14 has 200 - 12 - 7 = 181 for its caption.
    ImVec2 textLo{lo.x + pad, lo.y}, textSize{hi.x - lo.x - 2 * pad - arrow, hi.y - lo.y};
    m_fonts.DrawCaption(list, dropdown.captionText().c_str(), textLo, textSize, pixels,
                        Style(ImGuiCol_Text, alpha));
    float cx = hi.x - pad - arrow * 0.5f, cy = (lo.y + hi.y) * 0.5f;
    list.AddTriangleFilled({cx - arrow * 0.5f, cy - arrow * 0.25f},
                           {cx + arrow * 0.5f, cy - arrow * 0.25f}, {cx, cy + arrow * 0.35f},
                           Style(ImGuiCol_Text, alpha));
    // The scale goes along because the later pass has no node to take it from.
    if (dropdown.IsExpanded()) m_openLists.emplace_back(&dropdown, scale);
}

void UiRenderer::DrawDropdownList(ImDrawList& list, const engine::Dropdown& dropdown, float scale) {
    int count = static_cast<int>(dropdown.options.size());
    // Must come before OptionRect(count - 1), which would otherwise be asked for row -1.
    if (count == 0) return;
    Rect first = dropdown.OptionRect(0), last = dropdown.OptionRect(count - 1);
    // Taking the lower and upper bounds of both end rows makes the background right whether the
    // rows run down or up the screen.
    Rect all = Rect::MinMax({first.x, std::min(first.y, last.y)},
                            {first.max().x, std::max(first.max().y, last.max().y)});
    list.AddRectFilled(m_map.TopLeft(all), m_map.BottomRight(all), Style(ImGuiCol_PopupBg),
                       kRounding * m_map.scaleY);
    // The rows lie in engine space, so the pointer is mapped back there before the lookup.
    int hovered = dropdown.OptionAt(m_map.FromImGui(ImGui::GetIO().MousePos));
    float pixels = static_cast<float>(dropdown.fontSize) * scale * m_map.scaleY;
    float pad = kPadding * scale * m_map.scaleX;
    for (int i = 0; i < count; ++i) {
        Rect row = dropdown.OptionRect(i);
        ImVec2 lo = m_map.TopLeft(row), hi = m_map.BottomRight(row);
        // Hover takes precedence over the mark of the chosen row when both fall on the same one.
        if (i == hovered || i == dropdown.value())
            list.AddRectFilled(lo, hi,
                               Style(i == hovered ? ImGuiCol_HeaderHovered : ImGuiCol_Header));
        m_fonts.DrawCaption(list, dropdown.options[static_cast<std::size_t>(i)].c_str(),
                            {lo.x + pad, lo.y}, {hi.x - lo.x - 2 * pad, hi.y - lo.y}, pixels,
                            Style(ImGuiCol_Text));
    }
}

void UiRenderer::DrawSlider(ImDrawList& list, const engine::Slider& slider, const Rect& rect) {
    ImVec2 lo = m_map.TopLeft(rect), hi = m_map.BottomRight(rect);
    float alpha = Opacity(slider), h = hi.y - lo.y, cy = (lo.y + hi.y) * 0.5f;
    // The knob's centre: from 100 to 300 at value 0.25 it lies at 150. At 0 and 1 it sits on the
    // rect's edge, so half the knob reaches beyond the rect.
    float x = lo.x + (hi.x - lo.x) * slider.normalizedValue();
    list.AddRectFilled({lo.x, cy - h * 0.18f}, {hi.x, cy + h * 0.18f},
                       Style(ImGuiCol_FrameBg, alpha), h * 0.18f);
    list.AddRectFilled({lo.x, cy - h * 0.18f}, {x, cy + h * 0.18f},
                       Style(ImGuiCol_SliderGrab, 0.6f * alpha), h * 0.18f);
    ImGuiCol grab = slider.isPressed() ? ImGuiCol_SliderGrabActive : ImGuiCol_SliderGrab;
    list.AddCircleFilled({x, cy}, h * 0.45f, Style(grab, alpha));
}

void UiRenderer::DrawScrollbar(ImDrawList& list, const engine::Scrollbar& bar, const Rect& rect) {
    float alpha = Opacity(bar), start = bar.handleStart(), size = engine::Clamp01(bar.size);
    // Computed in engine space, where y runs up: a vertical bar 200 high with size 0.25 and start
    // 0.75 has its handle from 150 to 200, at the top.
    Rect handle = bar.vertical()
                      ? Rect{rect.x, rect.y + rect.height * start, rect.width, rect.height * size}
                      : Rect{rect.x + rect.width * start, rect.y, rect.width * size, rect.height};
    // Half the shorter side in ImGui units, which makes the bar's ends round.
    float rounding = std::min(rect.width * m_map.scaleX, rect.height * m_map.scaleY) * 0.5f;
    list.AddRectFilled(m_map.TopLeft(rect), m_map.BottomRight(rect),
                       Style(ImGuiCol_ScrollbarBg, alpha), rounding);
    ImGuiCol look = bar.isPressed()   ? ImGuiCol_ScrollbarGrabActive
                    : bar.isHovered() ? ImGuiCol_ScrollbarGrabHovered
                                      : ImGuiCol_ScrollbarGrab;
    list.AddRectFilled(m_map.TopLeft(handle), m_map.BottomRight(handle), Style(look, alpha),
                       rounding);
}

void UiRenderer::DrawInputField(engine::InputField& field, const Rect& rect, ImVec4 clip,
                                float scale) {
    ImVec2 lo = m_map.TopLeft(rect), size = m_map.Size(rect);
    float pixels = static_cast<float>(field.fontSize) * scale * m_map.scaleY;
    ImFont* font = m_fonts.regular(pixels);
    // The address is unique among living fields and stays the same between frames, so ImGui finds
    // its editing state again.
    std::string id = "##field" + std::to_string(reinterpret_cast<std::uintptr_t>(&field));

    ImGui::SetNextWindowPos(lo);
    ImGui::SetNextWindowSize(size);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    // Centres a line vertically: 30 high with 14 pixel text gives 8 above and below. Text taller
    // than the field gets 0, never a negative padding.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {kPadding * scale * m_map.scaleX,
                                                     std::max(0.0f, (size.y - pixels) * 0.5f)});
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, kRounding * m_map.scaleY);
    ImGui::Begin(id.c_str(), nullptr, kOverlayFlags | ImGuiWindowFlags_NoScrollbar);
    ImGui::PushFont(font);
    // The atlas holds only certain sizes, so the chosen one is scaled: 21 pixels from a face of 28
    // gives 0.75.
    ImGui::SetWindowFontScale(pixels / font->FontSize);
    ImGui::PushClipRect({clip.x, clip.y}, {clip.z, clip.w}, true);
    ImGui::BeginDisabled(!field.IsInteractable());

    engine::Selectable* selected = engine::UiSystem::Of(m_engine).selected.Get();
    // Asks for the keyboard only in the frame the selection moves here; asking every frame would
    // take it back whenever the player left the field. The call applies to the next widget, so it
    // stands before the input.
    if (selected == &field && m_focused.Get() != selected) ImGui::SetKeyboardFocusHere();
    // ImGui edits this copy; the model changes only through SetText below.
    std::string text = field.text();
    ImGuiInputTextFlags flags = ImGuiInputTextFlags_CallbackEdit;
    bool edited =
        field.multiLine
            ? ImGui::InputTextMultiline("##text", &text, size, flags, ApplyFieldRules, &field)
            : (ImGui::SetNextItemWidth(size.x),
               ImGui::InputTextWithHint("##text", field.placeholder.c_str(), &text, flags,
                                        ApplyFieldRules, &field));
    // These queries refer to the last widget, so nothing may come between it and them. Selecting
    // here keeps the engine's selection in step when ImGui gives the field the keyboard.
    if (ImGui::IsItemActivated()) field.Select();
    // Before EndEdit, so that a last change is in the model when editing ends.
    if (edited) field.SetText(text);
    if (ImGui::IsItemDeactivated()) field.EndEdit();

    ImGui::EndDisabled();
    ImGui::PopClipRect();
    ImGui::PopFont();
    ImGui::End();
    ImGui::PopStyleVar(4);
}

}  // namespace tileways::window
