/*
 * Turns level texts into QR pictures and pictures back into texts through ZXing-cpp. GenerateQR
 * draws through Encode and turns a text that does not fit into a null texture. Decode is the one
 * reading path: ReadQR, used on textures, and ScanPicture, used on pictures and camera frames,
 * both go through it, and only ScanPicture raises onScanned. The camera loop is a routine whose id
 * in m_scanRoutine doubles as the scanning flag, with 0 meaning not running.
 */
#include "catalogue/qr_handler.h"

#define ZX_USE_UTF8
#include <ZXing/BitMatrix.h>
#include <ZXing/DecodeHints.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>

#include <exception>

#include <utility>
#include "engine/log.h"

namespace {

constexpr std::uint8_t kDark = 0;
constexpr std::uint8_t kLight = 255;

// Whether the bytes are well-formed UTF-8 (shortest forms, no surrogates).
bool IsUtf8(const ZXing::ByteArray& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t lead = bytes[i];
        // The lead byte fixes the sequence length. 0x80 to 0xc1 gives 0 because those bytes either
        // continue a sequence or could only start an overlong two-byte form; from 0xf5 on, the
        // code would pass 0x10ffff.
        const int length = lead < 0x80   ? 1
                           : lead < 0xc2 ? 0
                           : lead < 0xe0 ? 2
                           : lead < 0xf0 ? 3
                           : lead < 0xf5 ? 4
                                         : 0;
        // This has to come before the loop below, which reads up to bytes[i + length - 1]; a
        // sequence cut off at the end of the data is refused here.
        if (length == 0 || i + length > bytes.size()) return false;
        // The mask strips the length bits from the lead byte: 0x1f for two bytes, 0x0f for three,
        // 0x07 for four. For c3 a9 the lead leaves 3, and (3 << 6) | 0x29 gives 0xe9.
        std::uint32_t code = length == 1 ? lead : lead & (0x7f >> length);
        for (int k = 1; k < length; ++k) {
            if ((bytes[i + k] & 0xc0) != 0x80) return false;
            code = (code << 6) | (bytes[i + k] & 0x3f);
        }
        // Indexed by length: the smallest code that needs that many bytes. e0 80 80 decodes to 0,
        // below 0x800, and is refused as overlong; ed a0 80 decodes to 0xd800 and is refused as a
        // surrogate.
        constexpr std::uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kShortest[length] || code > 0x10ffff || (code >= 0xd800 && code < 0xe000))
            return false;
        i += length;
    }
    return true;
}

// Level files are UTF-8, and most writers put a file's bytes into a code as they are, without
// naming their character set; the reader would guess Latin-1 for them.
std::string TextOf(const ZXing::Result& read) {
    const ZXing::ByteArray& bytes = read.bytes();
    // A code that names its character set is left to ZXing's own conversion, as are bytes that are
    // not UTF-8. Otherwise the bytes are returned unchanged, which keeps a level text exactly as
    // stored.
    if (!read.hasECI() && IsUtf8(bytes)) return std::string(bytes.begin(), bytes.end());
    return read.text();
}

}  // namespace

std::vector<std::uint8_t> QRHandler::Encode(const std::string& textForEncoding, int width,
                                            int height) {
    // Counts bytes, not characters, so an accented letter uses up two. A text that passes can
    // still be refused by the writer; the catch below turns that into the same exception type, so
    // callers handle one error.
    if (textForEncoding.size() > kMaxTextBytes)
        throw QRCapacityError("the text has " + std::to_string(textForEncoding.size()) +
                              " bytes, one QR code holds at most " + std::to_string(kMaxTextBytes));
    ZXing::BitMatrix matrix;
    try {
        // UTF-8 with its ECI marker, so readers never guess another character set.
        matrix = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                     .setEncoding(ZXing::CharacterSet::UTF8)
                     .encode(textForEncoding, width, height);
    } catch (const std::exception& error) {
        throw QRCapacityError(std::string("the text does not fit into one QR code: ") +
                              error.what());
    }
    // The writer grows the picture rather than lose modules; callers asked for their size.
    if (matrix.width() != width || matrix.height() != height)
        throw QRCapacityError("the code needs " + std::to_string(matrix.width()) + "x" +
                              std::to_string(matrix.height()) + " pixels");
    // The cast makes the whole product std::size_t arithmetic instead of int.
    std::vector<std::uint8_t> pixels(std::size_t(matrix.width()) * matrix.height() * 4);
    for (int y = 0; y < matrix.height(); ++y)
        for (int x = 0; x < matrix.width(); ++x) {
            // Rows lie one after another without padding, four bytes per pixel: in a 256 wide
            // picture, x = 3, y = 2 starts at byte (2 * 256 + 3) * 4 = 2060.
            std::uint8_t* p = &pixels[(std::size_t(y) * matrix.width() + x) * 4];
            p[0] = p[1] = p[2] = matrix.get(x, y) ? kDark : kLight;
            p[3] = 255;
        }
    return pixels;
}

std::shared_ptr<engine::Texture> QRHandler::GenerateQR(const std::string& text) {
    // Only QRCapacityError becomes a null texture; any other exception passes on to the caller.
    try {
        auto texture = std::make_shared<engine::Texture>("QR Code", kTextureSize, kTextureSize);
        texture->SetPixels(Encode(text, kTextureSize, kTextureSize));
        return texture;
    } catch (const QRCapacityError& error) {
        engine::Log::Warn(std::string("No QR code: ") + error.what());
        return nullptr;
    }
}

bool QRHandler::Decode(const std::vector<std::uint8_t>& pixels, int width, int height,
                       std::string& result) {
    // ImageView below receives a bare pointer and the dimensions, so the buffer must match them
    // exactly: 256 x 256 needs 262144 bytes. The sign checks come first because a negative int
    // would turn into a huge std::size_t.
    if (width <= 0 || height <= 0 || pixels.size() != std::size_t(width) * height * 4) return false;
    ZXing::ImageView image(pixels.data(), width, height, ZXing::ImageFormat::RGBX);
    ZXing::Result read =
        ZXing::ReadBarcode(image, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode));
    if (!read.isValid()) return false;
    // Written only once a valid code was found; on every false return the caller's string keeps
    // its old content.
    result = TextOf(read);
    engine::Log::Info("DECODED TEXT FROM QR: " + result);
    return true;
}

std::string QRHandler::ReadQR(const engine::Texture& texture) {
    std::string text;
    return Decode(texture.pixels(), texture.width(), texture.height(), text) ? text : kNoCode;
}

bool QRHandler::ScanPicture(const engine::PixelBuffer& picture) {
    std::string text;
    // A picture without a code raises nothing, so a caller that wants to report the miss has to
    // look at the return value.
    if (!Decode(picture.rgba, picture.width, picture.height, text)) return false;
    onScanned.Raise(text);
    return true;
}

bool QRHandler::StartScan() {
    if (!camera) return false;
    // A second call while a scan runs keeps the running routine and still reports true, so two
    // loops never read the same camera.
    if (!m_scanRoutine) m_scanRoutine = StartRoutine(ScanCamera());
    return true;
}

void QRHandler::StopScan() {
    // The id is already 0 when StopRoutine runs, so scanning() is false from then on and a
    // repeated call does nothing.
    if (m_scanRoutine) StopRoutine(std::exchange(m_scanRoutine, 0));
}

engine::Routine QRHandler::ScanCamera() {
    for (;;) {
        // Waiting comes first in each turn, so the continue below cannot spin while no camera is
        // set. scanInterval is read anew each time, so a change counts from the next wait.
        co_await engine::WaitForSeconds(scanInterval);
        if (!camera) continue;
        // The result is ignored and the loop goes on after a hit, so a code that stays in view is
        // raised again with each frame read from it.
        if (std::optional<engine::PixelBuffer> frame = camera->Frame()) ScanPicture(*frame);
    }
}
