/*
 * Loads a picture with the cheap checks first: file kind and size, then reading, then decoding.
 * Each refusal along the way becomes an ImageError with a one-line reason.
 */
#include "engine/render/image_file.h"

#include <optional>
#include <system_error>
#include <vector>

#include "engine/text_file.h"

namespace engine {

namespace fs = std::filesystem;

PixelBuffer LoadImageFile(const fs::path& path) {
    // With an error code, status does not throw; a failed lookup counts as not existing below.
    std::error_code error;
    const auto status = fs::status(path, error);
    if (!fs::exists(status)) throw ImageError("no such file");
    if (!fs::is_regular_file(status)) throw ImageError("not a regular file");
    // If the size query fails it returns the largest uintmax_t, so that file is refused here too.
    if (fs::file_size(path, error) > kMaxImageFileBytes)
        throw ImageError("the picture file is too large");
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ReadBinary(path.string());
    } catch (const std::exception& failure) {
        throw ImageError(std::string("cannot read: ") + failure.what());
    }
    std::optional<PixelBuffer> picture = DecodeImage(bytes);
    if (!picture)
        throw ImageError("not a PNG or JPEG picture of at most " + std::to_string(kMaxDecodedSide) +
                         " pixels a side");
    return *std::move(picture);
}

PixelBuffer ToPixels(const Texture& texture) {
    PixelBuffer picture(texture.width(), texture.height());
    // Replaces the zeroed buffer whole.
    picture.rgba = texture.pixels();
    return picture;
}

}  // namespace engine
