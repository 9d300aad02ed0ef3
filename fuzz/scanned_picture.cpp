// Arbitrary bytes as a picture handed to the scanner (typed, dropped or pasted): a picture the
// decoder takes is searched for a code without failing, whatever its content.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "catalogue/qr_handler.h"
#include "engine/render/capture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto picture = engine::DecodeImage(std::span(data, size));
    if (!picture) return 0;
    std::string text;
    QRHandler::Decode(picture->rgba, picture->width, picture->height, text);
    return 0;
}
