#pragma once
// Picture files players hand over (scanned codes, dropped files): a regular file of bounded
// size, decoded by DecodeImage. And a texture's pixels back as a picture.

#include <cstdint>
#include <filesystem>
#include <stdexcept>

#include "engine/render/capture.h"
#include "engine/render/texture.h"

namespace engine {

inline constexpr std::uintmax_t kMaxImageFileBytes = 64u << 20;

// A picture file that cannot be read: the reason, one line.
class ImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws ImageError for a missing or irregular file, one above kMaxImageFileBytes, or bytes
// DecodeImage refuses.
PixelBuffer LoadImageFile(const std::filesystem::path& path);

PixelBuffer ToPixels(const Texture& texture);

}  // namespace engine
