#pragma once
// A text label: one string drawn in its rect with a size, style, alignment and optional shadow.

#include <memory>
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;  // canvas units
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;  // break lines at the rect's width
    bool shadow = false;
    Rgba shadowColor{0, 0, 0, 0.5f};
    Vec2 shadowDistance{1, -1};  // canvas units

    bool bold() const {
        return fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    }
    bool italic() const {
        return fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
    }
    // Horizontal and vertical placement as fractions: 0 left/bottom, 0.5 centre, 1 right/top.
    Vec2 alignmentFraction() const;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Text>(*this); }
};

}  // namespace engine
