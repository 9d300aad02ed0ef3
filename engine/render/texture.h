#pragma once
// Pixel images the renderer samples (sprites, symbols, material textures) and render targets a
// camera can draw into.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

enum class TextureFilter { Linear, Nearest };

// RGBA, 8 bits a channel, top row first.
class Texture {
public:
    Texture() = default;
    Texture(std::string name, int width, int height);

    std::string name;
    bool repeat = false;  // wrap instead of clamping at the edges
    TextureFilter filter = TextureFilter::Linear;

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }

    Rgba GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba color);
    void Fill(Rgba color);
    // Every pixel at once, RGBA bytes top row first; throws std::invalid_argument when the
    // count does not fit the size.
    void SetPixels(std::span<const std::uint8_t> rgba);
    // Bumped on every change, so a backend knows when to upload again.
    std::uint64_t revision() const { return m_revision; }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_pixels;
    std::uint64_t m_revision = 1;
};

// A target a camera renders into instead of the screen; the backend owns the pixels on the GPU.
struct RenderTexture {
    int width = 256;
    int height = 256;
    std::string name;
};

}  // namespace engine
