#pragma once
// An axis-aligned rectangle in screen pixels: origin at the bottom-left of the screen, y up.

#include <algorithm>

#include "engine/math.h"

namespace engine {

struct Rect {
    float x = 0, y = 0;  // the bottom-left corner
    float width = 0, height = 0;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 size() const { return {width, height}; }
    // Half-open, so two rects that share an edge never both claim a point on it.
    bool Contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }

    static Rect MinMax(Vec2 lo, Vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
    // The overlap of two rects; empty (zero size) when they do not meet.
    static Rect Intersect(const Rect& a, const Rect& b) {
        Vec2 lo{std::max(a.x, b.x), std::max(a.y, b.y)};
        Vec2 hi{std::min(a.max().x, b.max().x), std::min(a.max().y, b.max().y)};
        return MinMax(lo, {std::max(lo.x, hi.x), std::max(lo.y, hi.y)});
    }
    bool operator==(const Rect& o) const { return min() == o.min() && size() == o.size(); }
};

}  // namespace engine
