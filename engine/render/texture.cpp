/*
 * Stores an image as one tightly packed byte array of width * height * 4 and converts to and from
 * float colors at its edge. Each write raises the revision.
 */
#include "engine/render/texture.h"

#include <cmath>
#include <stdexcept>

namespace engine {

namespace {
std::uint8_t ToByte(float v) {
    // Clamping keeps out-of-range colors from wrapping around, and rounding picks the nearest
    // step: 0.5 becomes 128 and reads back as about 0.502.
    return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f));
}
}  // namespace

Texture::Texture(std::string name_, int width, int height)
    : name(std::move(name_)), m_width(width), m_height(height) {
    // Checked before the allocation, because a negative size would turn into a huge unsigned
    // count.
    if (width <= 0 || height <= 0) throw std::invalid_argument("texture size must be positive");
    m_pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
}

Rgba Texture::GetPixel(int x, int y) const {
    // In a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36. An offset past the
    // end throws std::out_of_range.
    const std::uint8_t* p = &m_pixels.at((static_cast<std::size_t>(y) * m_width + x) * 4);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Rgba c) {
    std::uint8_t* p = &m_pixels.at((static_cast<std::size_t>(y) * m_width + x) * 4);
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
    ++m_revision;
}

void Texture::SetPixels(std::span<const std::uint8_t> rgba) {
    if (rgba.size() != m_pixels.size())
        throw std::invalid_argument("pixel count does not fit the texture");
    m_pixels.assign(rgba.begin(), rgba.end());
    ++m_revision;
}

void Texture::Fill(Rgba c) {
    // Goes through SetPixel, so the revision rises once per pixel.
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) SetPixel(x, y, c);
}

}  // namespace engine
