// Arbitrary bytes as a level picture file: decoding gives either nothing or a picture within
// the size limit whose pixels are all there, and a picture encodes and decodes back to its size.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/render/capture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto picture = engine::DecodeImage(std::span(data, size));
    if (!picture) return 0;
    if (picture->width <= 0 || picture->height <= 0 || picture->width > engine::kMaxDecodedSide ||
        picture->height > engine::kMaxDecodedSide ||
        picture->rgba.size() != std::size_t(picture->width) * picture->height * 4)
        std::abort();
    const auto again = engine::DecodeImage(engine::EncodeImage(*picture, engine::ImageFormat::Png));
    if (!again || again->width != picture->width || again->height != picture->height ||
        again->rgba != picture->rgba)
        std::abort();
    return 0;
}
