#pragma once
// A layer that offers a list of colors for the editor's color drop-downs: the start/finish
// layer its free path colors, the shuffle layer its lock colors.

#include <vector>

#include "engine/math.h"

class ColorList {
public:
    virtual ~ColorList() = default;
    virtual std::vector<engine::Rgba> colors() const = 0;

protected:
    ColorList() = default;
    ColorList(const ColorList&) = default;
    ColorList& operator=(const ColorList&) = default;
};
