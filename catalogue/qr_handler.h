#pragma once
// Level codes: a level's QR code carries the level file's text exactly as stored, no header,
// no compression. QRHandler writes and reads the codes (ZXing-cpp) and is the source of scan
// results: every text read from a picture the player hands over (a file, the clipboard, a
// camera frame) is raised on onScanned.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/events.h"
#include "engine/engine.h"
#include "engine/render/capture.h"
#include "engine/render/texture.h"

// The text does not fit into one code.
class QRCapacityError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Frames of a camera for the scanner; the app plugs one in where a camera exists.
class QRCameraFeed {
public:
    virtual ~QRCameraFeed() = default;
    // The newest frame, or none while the camera has none.
    virtual std::optional<engine::PixelBuffer> Frame() = 0;
};

class QRHandler : public engine::Component {
public:
    static constexpr const char* kNoCode = "ERROR";
    static constexpr int kTextureSize = 256;
    // Bytes one code holds at the writer's error correction (version 40, level L, byte mode).
    static constexpr std::size_t kMaxTextBytes = 2953;

    ScanEvent onScanned;
    float scanInterval = 0.1f;  // seconds between two camera frames read
    std::shared_ptr<QRCameraFeed> camera;

    // RGBA pixels, top row first, black modules on white with the writer's margin. Throws
    // QRCapacityError when the text needs more than one code or more pixels than given.
    static std::vector<std::uint8_t> Encode(const std::string& textForEncoding, int width,
                                            int height);
    // A 256 x 256 texture of the code; none when the text is too long for one code.
    static std::shared_ptr<engine::Texture> GenerateQR(const std::string& text);
    // The first QR code in the RGBA pixels; logs "DECODED TEXT FROM QR: " and the text.
    static bool Decode(const std::vector<std::uint8_t>& pixels, int width, int height,
                       std::string& result);
    // The text of the texture's code, or kNoCode.
    static std::string ReadQR(const engine::Texture& texture);

    // A picture the player handed over: raises onScanned with its code's text; false when it
    // holds none.
    bool ScanPicture(const engine::PixelBuffer& picture);
    // Reads a camera frame every scanInterval until StopScan; false without a camera.
    bool StartScan();
    void StopScan();
    bool scanning() const { return m_scanRoutine != 0; }

protected:
    // A closed scanner reads no more frames.
    void OnDisable() override { StopScan(); }

private:
    engine::Routine ScanCamera();
    engine::RoutineId m_scanRoutine = 0;
};
