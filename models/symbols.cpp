/*
 * Tests whether a marker shape covers a point in a square of -1..1 with y up, and turns that test
 * into textures. SymbolTexture samples SymbolCovers several times per pixel and stores the covered
 * share as alpha. SymbolCovers uses distance, bar or formula tests where these suffice, and
 * InPolygon for shapes given by corners. Those corner lists are static, built on first use and
 * kept for later calls.
 */
#include "models/symbols.h"

#include <cmath>
#include <string>
#include <vector>

namespace models {

using namespace engine;

namespace {

// Indexed by the enum's value, so the order must match MarkerSymbol. A symbol added without a name
// would leave a null entry that SymbolTexture appends to a string.
constexpr const char* kNames[kMarkerSymbolCount] = {
    "Circle", "Square", "Triangle", "Diamond", "Star", "Cross", "Hexagon", "Ring", "Plus", "Heart"};

// Inside a polygon given as corners (even-odd rule).
bool InPolygon(const std::vector<Vec2>& poly, float x, float y) {
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        Vec2 a = poly[i], b = poly[j];
        // The first condition holds only for an edge that crosses the height y, which also keeps
        // b.y - a.y from being zero in the division. Each crossing to the right of the point flips
        // the result.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

std::vector<Vec2> RegularPolygon(int corners, float radius, float startDegrees) {
    std::vector<Vec2> out;
    for (int i = 0; i < corners; ++i) {
        // Corners run counter-clockwise: three corners from 90 degrees lie at 90, 210 and 330, a
        // triangle pointing up.
        float a = (startDegrees + 360.0f * i / corners) * kDegToRad;
        out.push_back({std::cos(a) * radius, std::sin(a) * radius});
    }
    return out;
}

std::vector<Vec2> StarPolygon() {
    std::vector<Vec2> out;
    for (int i = 0; i < 10; ++i) {
        // Even corners are tips and odd ones notches, 36 degrees apart: a tip at 90, a notch at
        // 126, a tip at 162.
        float r = i % 2 == 0 ? 0.95f : 0.4f;
        float a = (90.0f + 36.0f * i) * kDegToRad;
        out.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    return out;
}

bool InBar(float along, float across) {
    return std::fabs(along) <= 0.85f && std::fabs(across) <= 0.22f;
}

}  // namespace

bool SymbolCovers(MarkerSymbol symbol, float x, float y) {
    float r = std::sqrt(x * x + y * y);
    switch (symbol) {
        case MarkerSymbol::Circle:
            return r <= 0.85f;
        case MarkerSymbol::Square:
            return std::fabs(x) <= 0.72f && std::fabs(y) <= 0.72f;
        case MarkerSymbol::Triangle: {
            static const auto kTriangle = RegularPolygon(3, 0.95f, 90);
            // Adding to y shifts the shape down: the triangle's own span of -0.475..0.95 becomes
            // -0.595..0.83.
            return InPolygon(kTriangle, x, y + 0.12f);
        }
        case MarkerSymbol::Diamond:
            return std::fabs(x) + std::fabs(y) <= 0.92f;
        case MarkerSymbol::Star: {
            static const auto kStar = StarPolygon();
            return InPolygon(kStar, x, y + 0.05f);
        }
        case MarkerSymbol::Cross: {
            // Turns the point by 45 degrees, so the bars lie on the diagonals: (0.5, 0.5) gives u
            // = 0.707, v = 0.
            float u = (x + y) * 0.70710678f, v = (x - y) * 0.70710678f;
            return InBar(u, v) || InBar(v, u);
        }
        case MarkerSymbol::Hexagon: {
            static const auto kHexagon = RegularPolygon(6, 0.9f, 0);
            return InPolygon(kHexagon, x, y);
        }
        case MarkerSymbol::Ring:
            return r <= 0.88f && r >= 0.55f;
        case MarkerSymbol::Plus:
            return InBar(x, y) || InBar(y, x);
        case MarkerSymbol::Heart: {
            // (x^2 + y^2 - 1)^3 - x^2 y^3 <= 0, scaled to the square.
            float hx = x * 1.2f, hy = y * 1.25f + 0.15f;
            float q = hx * hx + hy * hy - 1;
            return q * q * q - hx * hx * hy * hy * hy <= 0;
        }
    }
    return false;
}

std::shared_ptr<Texture> SymbolTexture(MarkerSymbol symbol, int size) {
    constexpr int kSamples = 4;  // per axis, for smooth edges
    auto texture = std::make_shared<Texture>(
        std::string("Symbol ") + kNames[static_cast<int>(symbol)], size, size);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    float x = ((px + (sx + 0.5f) / kSamples) / size) * 2 - 1;
                    float y = 1 - ((py + (sy + 0.5f) / kSamples) / size) * 2;  // top row first
                    hits += SymbolCovers(symbol, x, y) ? 1 : 0;
                }
            }
            // Sixteen samples give alpha in steps of 1/16; 8 hits make 0.5.
            texture->SetPixel(px, py, {1, 1, 1, static_cast<float>(hits) / (kSamples * kSamples)});
        }
    }
    return texture;
}

MarkerSymbol SymbolForIndex(int index) {
    int i = index % kMarkerSymbolCount;
    // The remainder keeps the sign of the index: -1 gives -1 and wraps to 9, Heart, while 12 gives
    // 2, Triangle.
    return static_cast<MarkerSymbol>(i < 0 ? i + kMarkerSymbolCount : i);
}

}  // namespace models
