/*
 * Checks how pixel buffers become image files and come back, and how frames are captured through a
 * replaceable source. Gradient supplies pictures with known values to the encoder tests and to
 * FakeSource, which stands in for a graphics backend. Encoded output is recognised by its leading
 * signature bytes, not compared as a whole. Bad buffers throw, whereas undecodable data and a
 * capture without a source yield an empty optional.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/capture.h"
#include "engine/text_file.h"
#include "tests/testkit/temp_dir.h"

using namespace engine;

namespace {

// Both w and h must be at least 2, because the ramps divide by w - 1 and h - 1. For w = 4 the
// first channel runs 0, 85, 170, 255.
PixelBuffer Gradient(int w, int h) {
    PixelBuffer image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Four bytes per pixel, row after row; widening y first keeps the index calculation
            // out of int.
            std::uint8_t* p = &image.rgba[(std::size_t(y) * w + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 255 / (w - 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / (h - 1));
            p[2] = 64;
            p[3] = 255;
        }
    return image;
}

struct FakeSource : CaptureSource {
    std::optional<PixelBuffer> ReadScreen() override { return Gradient(4, 3); }
    std::optional<PixelBuffer> ReadRenderTexture(const RenderTexture& t) override {
        return PixelBuffer(t.width, t.height);
    }
};

bool StartsWith(const std::vector<std::uint8_t>& bytes, std::initializer_list<std::uint8_t> head) {
    // The size test must come first, since std::equal would otherwise read past the end of a
    // shorter vector.
    return bytes.size() >= head.size() && std::equal(head.begin(), head.end(), bytes.begin());
}

}  // namespace

TEST(ImageEncoding, PngAndJpegCarryTheirSignatures) {
    PixelBuffer image = Gradient(16, 8);
    EXPECT_TRUE(StartsWith(EncodeImage(image, ImageFormat::Png), {0x89, 'P', 'N', 'G'}));
    EXPECT_TRUE(StartsWith(EncodeImage(image, ImageFormat::Jpeg, 80), {0xFF, 0xD8, 0xFF}));
    EXPECT_THROW(EncodeImage(PixelBuffer{}, ImageFormat::Png), std::invalid_argument);
    PixelBuffer broken = image;
    // One byte less leaves 511 where 16 x 8 pixels need 512, so width and height no longer agree
    // with the data.
    broken.rgba.pop_back();
    EXPECT_THROW(EncodeImage(broken, ImageFormat::Png), std::invalid_argument);
}

TEST(ImageEncoding, SaveImageChoosesTheFormatByExtension) {
    testkit::TempDir dir;
    PixelBuffer image = Gradient(8, 8);
    SaveImage(image, dir.Path() / "board.png");
    // The upper-case extension checks that the choice ignores letter case.
    SaveImage(image, dir.Path() / "board.JPG");
    EXPECT_TRUE(StartsWith(ReadBinary((dir.Path() / "board.png").string()), {0x89, 'P', 'N', 'G'}));
    EXPECT_TRUE(StartsWith(ReadBinary((dir.Path() / "board.JPG").string()), {0xFF, 0xD8}));
    // Saving does not create the folder; its absence surfaces as a filesystem error.
    EXPECT_THROW(SaveImage(image, dir.Path() / "missing" / "x.png"),
                 std::filesystem::filesystem_error);
}

TEST(ImageDecoding, AJpegWithOverfullHuffmanTablesIsRefusedAndAGoodOneReads) {
    const PixelBuffer image = Gradient(16, 8);
    const std::optional<PixelBuffer> good = DecodeImage(EncodeImage(image, ImageFormat::Jpeg, 90));
    ASSERT_TRUE(good);
    EXPECT_EQ(good->width, 16);
    // A table whose symbol counts add up to more than 256 (the decoder would write past it).
    const std::vector<std::uint8_t> forged = {
        0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0x4A, 0x46, 0x49, 0xC6, 0x00, 0x01, 0x01, 0x00,
        0x0D, 0x0D, 0x0D, 0x0D, 0xFF, 0xD8, 0xFF, 0xC4, 0xC4, 0xC4, 0x00, 0x10, 0x4A, 0x46,
        0x49, 0xC6, 0x00, 0x01, 0x01, 0x00, 0x0D, 0x0D, 0x0D, 0x0D, 0xFF, 0xD8, 0xFF, 0xC4,
        0xC4, 0xC4, 0xC4, 0xC4, 0xD4, 0xC4, 0xC4, 0xD4, 0xC4, 0xC4, 0xC4, 0xC4, 0xE0};
    EXPECT_FALSE(DecodeImage(forged));
}

TEST(FrameCaptureTest, AsksTheBackendAndHasNothingHeadless) {
    FrameCapture capture;
    EXPECT_FALSE(capture.available());
    EXPECT_FALSE(capture.CaptureScreen());
    RenderTexture target{32, 16, "Minimap"};
    EXPECT_FALSE(capture.CaptureRenderTexture(target));

    FakeSource source;
    // The source is a local object passed by address, so it has to outlive the captures made
    // through it.
    capture.SetSource(&source);
    auto screen = capture.CaptureScreen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->width, 4);
    // The last column of a 4-wide gradient holds 3 * 255 / 3 = 255, which At reports as 1.
    EXPECT_NEAR(screen->At(3, 0).r, 1, 1e-6f);
    EXPECT_EQ(capture.CaptureRenderTexture(target)->height, 16);
    // Passing null detaches the source and brings back the headless behaviour from the start of
    // the test.
    capture.SetSource(nullptr);
    EXPECT_FALSE(capture.CaptureScreen());
}
