#pragma once
// The UI's typefaces in Dear ImGui's font atlas: DejaVu Sans upright and bold from
// fonts-dejavu-core, and its oblique faces where fonts-dejavu-extra is installed. Without an
// oblique face, italic text is the upright face slanted. Text is laid out in lines (wrapped at
// the rect's width, aligned within it) and drawn with an optional shadow.

#include <imgui.h>

#include <vector>

#include "engine/ui/text.h"

namespace tileways::window {

// Where a text goes, in ImGui's coordinates (y down).
struct TextBox {
    ImVec2 topLeft;
    ImVec2 size;
    float pixelSize = 14;
    ImVec2 shadowOffset;
};

class UiFonts {
public:
    // Adds the faces to the current ImGui context's atlas and rebuilds its texture.
    UiFonts();

    // Draws `text` with its color, style, alignment and shadow.
    void Draw(ImDrawList& list, const engine::Text& text, const TextBox& box) const;
    // One line in the upright face, vertically centred at the left of a box (widget captions).
    void DrawCaption(ImDrawList& list, const char* caption, ImVec2 topLeft, ImVec2 size,
                     float pixelSize, ImU32 color) const;
    // The upright face to draw text of `pixelSize` with, for ImGui's own widgets.
    ImFont* regular(float pixelSize) const { return m_faces[0].At(pixelSize); }

private:
    struct Face {
        std::vector<ImFont*> sizes;  // rasterized at growing sizes
        bool slanted = false;        // an upright face standing in for an oblique one
        // The size to draw `pixelSize` from: the first one at or above it.
        ImFont* At(float pixelSize) const;
    };
    const Face& FaceOf(const engine::Text& text) const;
    // The lines of one color, `offset` from where the text goes (a shadow's distance).
    void DrawLines(ImDrawList& list, const engine::Text& text, const Face& face, const TextBox& box,
                   ImVec2 offset, ImU32 color) const;

    Face m_faces[4];  // regular, bold, italic, bold italic
};

}  // namespace tileways::window
