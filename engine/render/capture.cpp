#include "engine/render/capture.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/text_file.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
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

std::optional<PixelBuffer> FrameCapture::CaptureScreen() const {
    return m_source ? m_source->ReadScreen() : std::nullopt;
}

std::optional<PixelBuffer> FrameCapture::CaptureRenderTexture(const RenderTexture& target) const {
    return m_source ? m_source->ReadRenderTexture(target) : std::nullopt;
}

}  // namespace engine
