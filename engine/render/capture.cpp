#include "engine/render/capture.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <stdexcept>

#include "engine/text_file.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

bool IsJpegPath(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return ext == ".jpg" || ext == ".jpeg";
}

}  // namespace

Rgba PixelBuffer::At(int x, int y) const {
    const std::uint8_t* p = &rgba.at((static_cast<std::size_t>(y) * width + x) * 4);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

std::vector<std::uint8_t> EncodeImage(const PixelBuffer& image, ImageFormat format,
                                      int jpegQuality) {
    if (image.empty() || image.rgba.size() != std::size_t(image.width) * image.height * 4)
        throw std::invalid_argument("cannot encode an empty or inconsistent image");
    std::vector<std::uint8_t> out;
    int ok = format == ImageFormat::Png
                 ? stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, 4,
                                          image.rgba.data(), image.width * 4)
                 : stbi_write_jpg_to_func(AppendBytes, &out, image.width, image.height, 4,
                                          image.rgba.data(), std::clamp(jpegQuality, 1, 100));
    if (!ok) throw std::runtime_error("image encoding failed");
    return out;
}

void SaveImage(const PixelBuffer& image, const std::filesystem::path& path) {
    WriteBinary(path, EncodeImage(image, IsJpegPath(path) ? ImageFormat::Jpeg : ImageFormat::Png));
}

std::optional<PixelBuffer> DecodeImage(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // The size first: a forged header must not make us allocate gigabytes.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels) || width <= 0 ||
        height <= 0 || width > kMaxDecodedSide || height > kMaxDecodedSide)
        return std::nullopt;
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) return std::nullopt;
    PixelBuffer image(width, height);
    std::copy(pixels, pixels + image.rgba.size(), image.rgba.begin());
    stbi_image_free(pixels);
    return image;
}

std::shared_ptr<Texture> TextureFromImage(const PixelBuffer& image, std::string name) {
    auto texture = std::make_shared<Texture>(std::move(name), image.width, image.height);
    texture->SetPixels(image.rgba);
    return texture;
}

PixelBuffer Enlarge(const PixelBuffer& image, int factor) {
    if (factor <= 1) return image;
    PixelBuffer large(image.width * factor, image.height * factor);
    for (int y = 0; y < large.height; ++y)
        for (int x = 0; x < large.width; ++x)
            std::copy_n(&image.rgba[(std::size_t(y / factor) * image.width + x / factor) * 4], 4,
                        &large.rgba[(std::size_t(y) * large.width + x) * 4]);
    return large;
}

FrameCapture& FrameCapture::Of(Engine& engine) {
    if (auto* capture = engine.GetSubsystem<FrameCapture>()) return *capture;
    return engine.AddSubsystem<FrameCapture>();
}

void FrameCapture::CaptureScreenshot(std::filesystem::path path, int superSize) {
    m_requests.push_back({std::move(path), std::clamp(superSize, 1, 8)});
}

std::optional<PixelBuffer> FrameCapture::CaptureScreen() const {
    return m_source ? m_source->ReadScreen() : std::nullopt;
}

std::optional<PixelBuffer> FrameCapture::CaptureRenderTexture(const RenderTexture& target) const {
    return m_source ? m_source->ReadRenderTexture(target) : std::nullopt;
}

}  // namespace engine
