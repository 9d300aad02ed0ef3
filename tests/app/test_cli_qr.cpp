/*
 * Tests the QR commands by sending level text through a picture and back. Encoding writes a PNG,
 * decoding prints the text found in it, and importing stores that text as a level in the user's
 * folder. That folder is a temporary one held by the fixture, apart from the scratch folder for
 * inputs and pictures, so the tests can look for what an import did or didn't leave there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/capture.h"
#include "engine/text_file.h"
#include "tests/testkit/environment.h"
#include "tests/testkit/example_level.h"
#include "tests/testkit/tool_run.h"

namespace fs = std::filesystem;

namespace {

// The tool with the player's folders in temporary ones.
class CliQrTest : public testing::Test {
protected:
    testkit::ToolRun Run(std::vector<std::string> args) {
        return testkit::RunTool(std::move(args), scratch.Path());
    }
    std::string Write(const std::string& name, const std::string& text) {
        const fs::path path = scratch / name;
        engine::WriteText(path, text);
        return path.string();
    }
    // Names the place where an import is expected to write; it creates nothing.
    fs::path UserLevel(const std::string& name) const {
        return folders.User() / "levels" / (name + ".sav");
    }

    testkit::TempDataFolders folders;
    testkit::TempDir scratch;
};

TEST_F(CliQrTest, ALevelTravelsThroughItsCodeByteForByte) {
    // As a level file may be stored: hand-made, with line breaks and a name in another script.
    const std::string text = "{\r\n \"r\": [40, 41, 42],\r\n \"n\": \"Zoë's road\"\r\n}\r\n";
    const std::string level = Write("road.sav", text);
    for (std::string size : {"256", "700"}) {
        const std::string code = (scratch / ("code" + size + ".png")).string();
        testkit::ToolRun encode = Run({"qr", "encode", level, "-o", code, "--size", size});
        ASSERT_EQ(encode.exitCode, 0) << encode.err;
        EXPECT_NE(encode.out.find("wrote " + code), std::string::npos);
        testkit::ToolRun decode = Run({"qr", "decode", code});
        ASSERT_EQ(decode.exitCode, 0) << decode.err;
        // Equality covers the CRLF line ends, the non-ASCII letter and the end of the output:
        // decode must not add a line break of its own.
        EXPECT_EQ(decode.out, text);
    }
}

TEST_F(CliQrTest, RefusedInputsExitWithAClearWord) {
    const std::string notLevel = Write("list.sav", "[1, 2]");
    // With its frame of 8 characters the document has 3008 bytes, more than the 2953 that the
    // largest QR code can hold.
    const std::string tooLong = Write("long.sav", R"({"n":")" + std::string(3000, 'a') + R"("})");
    const std::string blank = (scratch / "blank.png").string();
    // A readable picture without a code, unlike words.png, which is no picture at all.
    engine::SaveImage(engine::PixelBuffer(50, 50), blank);
    const std::string notPicture = Write("words.png", "no picture here");
    const std::string out = (scratch / "out.png").string();
    // The last two cases share the blank picture, yet "../x" must be answered with the refused
    // name and not with the invalid data.
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string says;
    } cases[] = {
        {{"qr", "encode", notLevel, "-o", out}, 2, "invalid level document"},
        {{"qr", "encode", tooLong, "-o", out}, 2, "too long for one QR code"},
        {{"qr", "encode", (scratch / "missing.sav").string(), "-o", out}, 2, "no such file"},
        {{"qr", "decode", notPicture}, 2, "cannot read the picture"},
        {{"qr", "import", blank, "--name", "x"}, 2, "Invalid data!"},
        {{"qr", "import", blank, "--name", "../x"}, 2, "refused level name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.args[2]);
        testkit::ToolRun run = Run(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    // The encode cases above share this path, so one check after the loop covers them.
    EXPECT_FALSE(fs::exists(out));
    // Finding no code in a readable picture is its own outcome: exit code 1 with ERROR on standard
    // output, where an unreadable file gives 2.
    testkit::ToolRun none = Run({"qr", "decode", blank});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.out, "ERROR\n");
    EXPECT_FALSE(fs::exists(folders.User() / "levels" / "x.sav"));
}

TEST_F(CliQrTest, ImportSavesTheScannedTextAsAUserLevel) {
    const std::string code = (scratch / "code.png").string();
    ASSERT_EQ(Run({"qr", "encode", Write("a.sav", testkit::kOnePathLevel), "-o", code}).exitCode,
              0);
    // A level of this name is put in place first, so the import has to report a replacement and
    // overwrite the old text.
    fs::create_directories(UserLevel("mine").parent_path());
    engine::WriteText(UserLevel("mine"), R"({"n":"mine"})");
    testkit::ToolRun run = Run({"qr", "import", code, "--name", "mine"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("replaced"), std::string::npos) << run.out;
    EXPECT_EQ(engine::ReadText(UserLevel("mine").string()), testkit::kOnePathLevel);
}

}  // namespace
