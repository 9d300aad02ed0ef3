#include "app/window/ui_fonts.h"

#include <epoxy/gl.h>
#include <imgui_impl_opengl3.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/log.h"

namespace tileways::window {

namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
// Each face is rasterized at several sizes and drawn from the nearest one at or above the size
// asked for: a glyph shrunk much below its size loses its thin strokes.
constexpr float kAtlasPixels[] = {12, 16, 22, 30, 42, 60, 88};
constexpr float kSlant = 0.2f;  // of a slanted stand-in, x per unit of height

// Latin with the letters of the game's languages, and general punctuation.
const ImWchar kGlyphRanges[] = {0x0020, 0x017F, 0x2010, 0x205E, 0};

// The face at every atlas size, or none when its file is missing.
std::vector<ImFont*> Load(const char* file) {
    std::string path = std::string(kFontFolder) + file;
    if (!std::filesystem::exists(path)) return {};
    std::vector<ImFont*> sizes;
    for (float pixels : kAtlasPixels) {
        ImFontConfig config;
        config.OversampleH = 2;
        sizes.push_back(
            ImGui::GetIO().Fonts->AddFontFromFileTTF(path.c_str(), pixels, &config, kGlyphRanges));
    }
    return sizes;
}

// Slants the vertices from `first` on about the line's baseline.
void Slant(ImDrawList& list, int first, float baseline) {
    for (int i = first; i < list.VtxBuffer.Size; ++i)
        list.VtxBuffer[i].pos.x += (baseline - list.VtxBuffer[i].pos.y) * kSlant;
}

ImU32 Color(engine::Rgba c) {
    return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a});
}

struct Line {
    const char* begin;
    const char* end;
};

// The lines of a text: broken at line breaks and, with a width, between words; a line broken
// between words loses the spaces at the break.
std::vector<Line> SplitLines(const ImFont& font, float scale, const std::string& text,
                             float wrapWidth) {
    std::vector<Line> lines;
    const char* at = text.data();
    const char* end = at + text.size();
    for (;;) {
        const char* hardEnd = std::find(at, end, '\n');
        const char* lineEnd = hardEnd;
        if (wrapWidth > 0) {
            const char* wrapped = font.CalcWordWrapPositionA(scale, at, hardEnd, wrapWidth);
            if (wrapped > at && wrapped < hardEnd) lineEnd = wrapped;
        }
        const char* visibleEnd = lineEnd;
        while (visibleEnd > at && visibleEnd[-1] == ' ') --visibleEnd;
        lines.push_back({at, visibleEnd});
        if (lineEnd == end) return lines;
        at = lineEnd == hardEnd ? hardEnd + 1 : lineEnd;
        while (lineEnd != hardEnd && at < hardEnd && *at == ' ') ++at;
    }
}

// The atlas into the backend's font texture, one channel with white for its color: every face
// at every size makes a large atlas, and ImGui's own upload would take four bytes a pixel.
void UploadAtlas(ImFontAtlas& atlas, ImTextureID texture) {
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
    atlas.SetTexID(texture);  // building the atlas forgot it
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::intptr_t>(atlas.TexID)));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    atlas.ClearTexData();  // the texture holds the pixels now
}

}  // namespace

UiFonts::UiFonts() {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    if (atlas.Fonts.empty()) atlas.AddFontDefault();  // debug windows keep ImGui's own font
    // The backend's objects with the small atlas of the default font, so that neither it nor its
    // first frame uploads the large one.
    if (!atlas.TexID) ImGui_ImplOpenGL3_CreateDeviceObjects();
    const ImTextureID texture = atlas.TexID;
    std::vector<ImFont*> regular = Load("DejaVuSans.ttf");
    if (regular.empty()) {
        engine::Log::Warn("UI: DejaVu Sans not found in " + std::string(kFontFolder) +
                          ", using ImGui's built-in font");
        regular = {atlas.Fonts[0]};
    }
    std::vector<ImFont*> bold = Load("DejaVuSans-Bold.ttf");
    std::vector<ImFont*> italic = Load("DejaVuSans-Oblique.ttf");
    std::vector<ImFont*> boldItalic = Load("DejaVuSans-BoldOblique.ttf");
    if (bold.empty()) bold = regular;
    m_faces[0] = {regular, false};
    m_faces[1] = {bold, false};
    m_faces[2] = !italic.empty() ? Face{italic, false} : Face{regular, true};
    m_faces[3] = !boldItalic.empty() ? Face{boldItalic, false} : Face{bold, true};
    UploadAtlas(atlas, texture);
}

const UiFonts::Face& UiFonts::FaceOf(const engine::Text& text) const {
    return m_faces[(text.bold() ? 1 : 0) + (text.italic() ? 2 : 0)];
}

void UiFonts::Draw(ImDrawList& list, const engine::Text& text, const TextBox& box) const {
    if (text.text.empty() || box.pixelSize <= 0) return;
    const Face& face = FaceOf(text);
    engine::Rgba color = text.drawnColor(), shadow = text.shadowColor;
    shadow.a *= text.color.a > 0 ? color.a / text.color.a : 0;  // fades with the text
    if (text.shadow) DrawLines(list, text, face, box, box.shadowOffset, Color(shadow));
    DrawLines(list, text, face, box, {0, 0}, Color(color));
}

ImFont* UiFonts::Face::At(float pixelSize) const {
    for (ImFont* font : sizes)
        if (font->FontSize >= pixelSize) return font;
    return sizes.back();
}

void UiFonts::DrawLines(ImDrawList& list, const engine::Text& text, const Face& face,
                        const TextBox& box, ImVec2 offset, ImU32 color) const {
    const float size = box.pixelSize;
    ImFont* font = face.At(size);
    float wrapWidth = text.wrap ? box.size.x : 0;
    std::vector<Line> lines = SplitLines(*font, size / font->FontSize, text.text, wrapWidth);
    engine::Vec2 align = text.alignmentFraction();
    float height = size * static_cast<float>(lines.size());
    float y = box.topLeft.y + (box.size.y - height) * (1 - align.y) + offset.y;
    for (const Line& line : lines) {
        float width = font->CalcTextSizeA(size, FLT_MAX, 0, line.begin, line.end).x;
        float x = box.topLeft.x + (box.size.x - width) * align.x + offset.x;
        int first = list.VtxBuffer.Size;
        list.AddText(font, size, {x, y}, color, line.begin, line.end);
        if (face.slanted) Slant(list, first, y + size * 0.8f);
        y += size;
    }
}

void UiFonts::DrawCaption(ImDrawList& list, const char* caption, ImVec2 topLeft, ImVec2 size,
                          float pixelSize, ImU32 color) const {
    float y = topLeft.y + (size.y - pixelSize) * 0.5f;
    list.AddText(regular(pixelSize), pixelSize, {topLeft.x, y}, color, caption);
}

}  // namespace tileways::window
