#pragma once
// Screenshots and render-target pictures. Game code asks the FrameCapture subsystem; the windowed
// backend plugs in a CaptureSource that reads the GPU, headless runs have none.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/math.h"
#include "engine/render/texture.h"

namespace engine {

// RGBA, 8 bits a channel, top row first.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    PixelBuffer() = default;
    PixelBuffer(int width_, int height_)
        : width(width_), height(height_), rgba(std::size_t(width_) * height_ * 4) {}
    bool empty() const { return width == 0 || height == 0; }
    Rgba At(int x, int y) const;
};

enum class ImageFormat { Png, Jpeg };

// Encoded file bytes; throws std::invalid_argument for an empty or inconsistent image.
std::vector<std::uint8_t> EncodeImage(const PixelBuffer& image, ImageFormat format,
                                      int jpegQuality = 90);
// Each pixel repeated `factor` times along both axes.
PixelBuffer Enlarge(const PixelBuffer& image, int factor);
// Encodes by the extension (".jpg" or ".jpeg" give JPEG, anything else PNG) and writes the
// file whole; throws std::filesystem::filesystem_error when it cannot be written.
void SaveImage(const PixelBuffer& image, const std::filesystem::path& path);

// Decodes PNG or JPEG bytes, told apart by their content; none for anything else, or for a
// picture larger than kMaxDecodedSide on a side.
inline constexpr int kMaxDecodedSide = 4096;
std::optional<PixelBuffer> DecodeImage(std::span<const std::uint8_t> bytes);
// The picture as a texture the UI and materials can show.
std::shared_ptr<Texture> TextureFromImage(const PixelBuffer& image, std::string name);

class CaptureSource {
public:
    virtual ~CaptureSource() = default;
    // The last rendered frame of the screen (the 3D view, without the UI drawn over it).
    virtual std::optional<PixelBuffer> ReadScreen() = 0;
    // What the cameras drawing into `target` rendered last.
    virtual std::optional<PixelBuffer> ReadRenderTexture(const RenderTexture& target) = 0;
};

// A picture of the whole screen, UI included, to be written once the frame is drawn.
struct ScreenshotRequest {
    std::filesystem::path path;  // PNG or JPEG by its extension
    int superSize = 1;           // the screen's size times this
};

class FrameCapture : public Subsystem {
public:
    // The engine's capture, added on first use.
    static FrameCapture& Of(Engine& engine);

    // The source stays owned by the backend, which clears it before it goes away.
    void SetSource(CaptureSource* source) { m_source = source; }
    bool available() const { return m_source != nullptr; }

    // None when nothing renders (headless) or nothing was rendered yet.
    std::optional<PixelBuffer> CaptureScreen() const;
    std::optional<PixelBuffer> CaptureRenderTexture(const RenderTexture& target) const;

    // Asks the backend to write the screen as it shows at the end of this frame; the file
    // appears later or, headless, never (callers watch for it).
    void CaptureScreenshot(std::filesystem::path path, int superSize = 1);
    // For the backend, once per drawn frame.
    std::vector<ScreenshotRequest> TakeScreenshotRequests() { return std::move(m_requests); }

private:
    CaptureSource* m_source = nullptr;
    std::vector<ScreenshotRequest> m_requests;
};

}  // namespace engine
