#include <gtest/gtest.h>

#define ZX_USE_UTF8
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/level_document.h"
#include "catalogue/qr_handler.h"
#include "engine/headless_world.h"
#include "engine/log.h"
#include "engine/render/capture.h"
#include "engine/render/image_file.h"
#include "tests/testkit/example_level.h"

namespace {

// A level as the editor writes it, with `cells` road cells.
std::string LevelWithRoads(int cells, const std::string& author) {
    PuzzleLevel level;
    level.d = {19, 15};
    for (int id = 20; id < 20 + cells; ++id) {
        level.r.push_back(id);
        level.rs.push_back(id);
    }
    level.a = author;
    level.n = "wide";
    return WriteLevelDocument(level);
}

// Texts as level files store them: the writer's own, one typed by hand with line breaks and
// a byte order mark dropped, names and authors in other scripts, one near a code's capacity.
std::vector<std::string> LevelTexts() {
    return {
        testkit::kOnePathLevel,
        "{\r\n  \"g\": 1,\r\n  \"r\": [40, 41],\r\n  \"n\": \"hand made\"\r\n}\r\n",
        LevelWithRoads(3, "Zoë Æsir"),
        LevelWithRoads(3, "山田 太郎 — Ωμέγα"),
        LevelWithRoads(250, "long"),
    };
}

// Another writer's code of the same text, as most writers make one: the file's bytes as they
// are, with no character set marker, more error correction, a wider margin, another size.
engine::PixelBuffer OtherWriterCode(const std::string& text, int size) {
    std::wstring bytes(text.begin(), text.end());
    for (wchar_t& ch : bytes) ch = static_cast<unsigned char>(ch);
    ZXing::BitMatrix matrix = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                                  .setEccLevel(4)
                                  .setMargin(10)
                                  .encode(bytes, size, size);
    engine::PixelBuffer picture(matrix.width(), matrix.height());
    for (int y = 0; y < matrix.height(); ++y)
        for (int x = 0; x < matrix.width(); ++x)
            for (int c = 0; c < 4; ++c)
                picture.rgba[(std::size_t(y) * matrix.width() + x) * 4 + c] =
                    c == 3 || !matrix.get(x, y) ? 255 : 0;
    return picture;
}

TEST(QRHandlerTest, LevelTextsComeBackByteForByte) {
    for (const std::string& text : LevelTexts()) {
        SCOPED_TRACE(text.substr(0, 60));
        std::shared_ptr<engine::Texture> code = QRHandler::GenerateQR(text);
        ASSERT_TRUE(code);
        EXPECT_EQ(code->width(), QRHandler::kTextureSize);
        EXPECT_EQ(code->height(), QRHandler::kTextureSize);
        EXPECT_EQ(QRHandler::ReadQR(*code), text);

        // Through a file, as a shared picture travels, and larger.
        std::vector<std::uint8_t> png = engine::EncodeImage(
            engine::Enlarge(engine::ToPixels(*code), 3), engine::ImageFormat::Png);
        engine::PixelBuffer shared = engine::DecodeImage(png).value();
        std::string decoded;
        ASSERT_TRUE(QRHandler::Decode(shared.rgba, shared.width, shared.height, decoded));
        EXPECT_EQ(decoded, text);
    }
}

TEST(QRHandlerTest, OtherWritersCodesGiveTheExactText) {
    for (const std::string& text : LevelTexts()) {
        SCOPED_TRACE(text.substr(0, 60));
        if (text.size() > 1600) continue;  // beyond the capacity at high error correction
        for (int size : {300, 640}) {
            engine::PixelBuffer picture = OtherWriterCode(text, size);
            std::string decoded;
            ASSERT_TRUE(QRHandler::Decode(picture.rgba, picture.width, picture.height, decoded));
            EXPECT_EQ(decoded, text);
        }
        // And as a JPEG photo of it would be: lossy, still readable.
        engine::PixelBuffer photo =
            engine::DecodeImage(
                engine::EncodeImage(OtherWriterCode(text, 640), engine::ImageFormat::Jpeg, 70))
                .value();
        std::string decoded;
        ASSERT_TRUE(QRHandler::Decode(photo.rgba, photo.width, photo.height, decoded));
        EXPECT_EQ(decoded, text);
    }
}

TEST(QRHandlerTest, DecodingLogsTheText) {
    engine::LogCapture log;
    std::shared_ptr<engine::Texture> code = QRHandler::GenerateQR("abc");
    ASSERT_TRUE(code);
    QRHandler::ReadQR(*code);
    EXPECT_TRUE(log.Contains("DECODED TEXT FROM QR: abc"));
}

TEST(QRHandlerTest, TooLongForOneCodeGivesNoCode) {
    const std::string text(QRHandler::kMaxTextBytes + 1, 'a');
    EXPECT_THROW(QRHandler::Encode(text, 256, 256), QRCapacityError);
    EXPECT_EQ(QRHandler::GenerateQR(text), nullptr);
    // Multi-byte characters count by their bytes.
    std::string wide;
    while (wide.size() <= QRHandler::kMaxTextBytes) wide += "山";
    EXPECT_EQ(QRHandler::GenerateQR(wide), nullptr);
}

TEST(QRHandlerTest, PicturesWithoutCodeReadAsError) {
    engine::Texture blank("Blank", 64, 64);
    blank.Fill(engine::Rgba::White());
    EXPECT_EQ(QRHandler::ReadQR(blank), QRHandler::kNoCode);
    std::string text = "kept";
    EXPECT_FALSE(QRHandler::Decode({1, 2, 3}, 10, 10, text));  // too few pixels for the size
    EXPECT_FALSE(QRHandler::Decode({}, 0, 0, text));
    EXPECT_EQ(text, "kept");
}

class FakeCamera : public QRCameraFeed {
public:
    std::optional<engine::PixelBuffer> frame;
    int reads = 0;
    std::optional<engine::PixelBuffer> Frame() override {
        ++reads;
        return frame;
    }
};

TEST(QRHandlerTest, CameraFramesAreReadEveryIntervalUntilStopped) {
    engine::HeadlessWorld world;
    QRHandler* handler = nullptr;
    world.Build([&](engine::Scene& scene) {
        handler = &scene.CreateObject("QR").AddComponent<QRHandler>();
    });
    std::vector<std::string> scanned;
    handler->onScanned.Add([&](const std::string& text) { scanned.push_back(text); });
    EXPECT_FALSE(handler->StartScan());  // no camera

    auto camera = std::make_shared<FakeCamera>();
    handler->camera = camera;
    ASSERT_TRUE(handler->StartScan());
    world.RunFor(0.25f);
    EXPECT_TRUE(scanned.empty());  // no frame yet
    camera->frame = engine::ToPixels(*QRHandler::GenerateQR("level text"));
    world.RunFor(0.15f);
    ASSERT_FALSE(scanned.empty());
    EXPECT_EQ(scanned.back(), "level text");

    handler->StopScan();
    const int reads = camera->reads;
    world.RunFor(0.5f);
    EXPECT_EQ(camera->reads, reads);
    EXPECT_FALSE(handler->scanning());
}

}  // namespace
