/*
 * Moves pictures between RGBA buffers, PNG or JPEG bytes, textures and the backend. The stb
 * functions are compiled in here as statics. Decoding goes in stages: JPEG tables are checked,
 * then the header's size, and only then are the pixels unpacked. FrameCapture renders nothing: it
 * forwards reads to the plugged-in source and queues screenshot requests until the backend takes
 * them.
 */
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

// The stb writers may deliver their output in several pieces, so each call appends to the vector
// passed as context.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

bool IsJpegPath(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    // Lower-casing makes "A.JPG" count as JPEG. The lambda takes unsigned char because
    // std::tolower is undefined for negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return ext == ".jpg" || ext == ".jpeg";
}

}  // namespace

Rgba PixelBuffer::At(int x, int y) const {
    // Rows follow one another without padding: in an image 10 wide, pixel (3, 2) starts at byte (2
    // * 10 + 3) * 4 = 92.
    const std::uint8_t* p = &rgba.at((static_cast<std::size_t>(y) * width + x) * 4);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

std::vector<std::uint8_t> EncodeImage(const PixelBuffer& image, ImageFormat format,
                                      int jpegQuality) {
    // stb gets a bare pointer and reads width * height * 4 bytes from it, so the buffer must have
    // exactly that size.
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
    // Encoding finishes before WriteBinary is called, so an image that cannot be encoded leaves an
    // existing file untouched.
    WriteBinary(path, EncodeImage(image, IsJpegPath(path) ? ImageFormat::Jpeg : ImageFormat::Png));
}

namespace {

// stb_image builds a JPEG Huffman table from whatever symbol counts the file gives and writes
// past its 256 entries when they add up to more. Such a file is broken anyway: refuse it before
// stb sees it. Walks the segments, and the entropy-coded data after each scan to the next
// marker, checking every table of every DHT segment.
bool JpegTablesFit(std::span<const std::uint8_t> bytes) {
    constexpr std::uint8_t kDefineHuffman = 0xC4, kStartOfScan = 0xDA, kEnd = 0xD9;
    const std::size_t size = bytes.size();
    std::size_t at = 0;  // the decoder takes any 0xFF bytes before the start-of-image marker
    while (at + 1 < size) {
        if (bytes[at] != 0xFF) return false;
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill byte
            // Advances by one byte only, so the last 0xFF is still paired with its marker: FF FF
            // D8 is read as FF, then FF D8.
            ++at;
            continue;
        }
        if (marker == kEnd) return true;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers without a length
            at += 2;
            continue;
        }
        if (at + 4 > size) return false;
        // The big-endian length counts its own two bytes but not the marker: 00 43 means 67, and
        // the next segment starts 69 bytes after this one.
        const std::size_t length = std::size_t(bytes[at + 2]) << 8 | bytes[at + 3];
        if (length < 2 || at + 2 + length > size) return false;
        if (marker == kDefineHuffman) {
            for (std::size_t table = at + 4; table < at + 2 + length;) {
                // A table is one byte of class and slot, 16 counts, then as many symbols as the
                // counts add up to. The loop condition keeps this subtraction from wrapping.
                if (at + 2 + length - table < 17) return false;
                std::size_t symbols = 0;
                for (std::size_t i = 1; i <= 16; ++i) symbols += bytes[table + i];
                if (symbols > 256) return false;
                table += 17 + symbols;
            }
        }
        at += 2 + length;
        if (marker == kStartOfScan) {
            // Coded data up to the next marker; 0xFF 0x00 is a coded 0xFF, restarts stay inside.
            while (at + 1 < size && !(bytes[at] == 0xFF && bytes[at + 1] != 0x00 &&
                                      (bytes[at + 1] < 0xD0 || bytes[at + 1] > 0xD7)))
                ++at;
        }
    }
    // Running out of bytes without an end marker is no refusal here; stb judges such a file.
    return true;
}

}  // namespace

std::optional<PixelBuffer> DecodeImage(std::span<const std::uint8_t> bytes) {
    // stb takes the length as an int, so larger inputs are refused before the cast below.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
    // A PNG starts with 0x89, so a first byte of 0xFF sends only JPEG-like data through the table
    // check.
    if (bytes[0] == 0xFF && !JpegTablesFit(bytes))
        return std::nullopt;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // The size first: a forged header must not make us allocate gigabytes.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels) || width <= 0 ||
        height <= 0 || width > kMaxDecodedSide || height > kMaxDecodedSide)
        return std::nullopt;
    // The final 4 makes stb return RGBA whatever the file holds; channels still reports the file's
    // own count.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) return std::nullopt;
    PixelBuffer image(width, height);
    // The pixels are copied into the vector because stb's block must go back through
    // stbi_image_free.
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
    // Factors of one or less, zero and negatives included, return an unchanged copy.
    if (factor <= 1) return image;
    PixelBuffer large(image.width * factor, image.height * factor);
    // Integer division finds the source pixel: with factor 3, columns 0 to 2 read source column 0
    // and columns 3 to 5 read column 1.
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
    // Only queues the request. The clamp bounds the cost, since a factor of 8 already means 64
    // times the pixels.
    m_requests.push_back({std::move(path), std::clamp(superSize, 1, 8)});
}

std::optional<PixelBuffer> FrameCapture::CaptureScreen() const {
    return m_source ? m_source->ReadScreen() : std::nullopt;
}

std::optional<PixelBuffer> FrameCapture::CaptureRenderTexture(const RenderTexture& target) const {
    return m_source ? m_source->ReadRenderTexture(target) : std::nullopt;
}

}  // namespace engine
