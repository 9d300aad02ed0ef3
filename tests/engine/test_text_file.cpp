#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/text_file.h"
#include "tests/testkit/temp_dir.h"

namespace fs = std::filesystem;
using engine::ReadBinary;
using engine::ReadText;
using engine::WriteBinary;
using engine::WriteText;

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// "hé€😀" in the encodings a level file may arrive in.
const std::string kUtf8 = "h\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
const std::string kReplacement = "\xEF\xBF\xBD";

struct EncodingCase {
    const char* name;
    std::string bytes;
    std::string expected;
};

}  // namespace

TEST(TextFile, ByteOrderMarksAreDetectedAndConvertedToUtf8) {
    using namespace std::string_literals;
    const std::vector<EncodingCase> cases = {
        {"no mark is UTF-8", kUtf8, kUtf8},
        {"UTF-8 mark", "\xEF\xBB\xBF" + kUtf8, kUtf8},
        {"UTF-16 LE", "\xFF\xFEh\0\xE9\0\xAC\x20\x3D\xD8\x00\xDE"s, kUtf8},
        {"UTF-16 BE", "\xFE\xFF\0h\0\xE9\x20\xAC\xD8\x3D\xDE\x00"s, kUtf8},
        {"mark only", "\xFF\xFE", ""},
        {"empty", "", ""},
        {"odd last byte", "\xFF\xFEh\0i"s, "h" + kReplacement},
        {"lone high surrogate", "\xFF\xFE\x3D\xD8h\0"s, kReplacement + "h"},
        {"lone low surrogate", "\xFE\xFF\xDE\x00\0h"s, kReplacement + "h"},
    };
    testkit::TempDir dir;
    for (const EncodingCase& c : cases) {
        WriteBinary(dir / "level.sav", Bytes(c.bytes));
        EXPECT_EQ(ReadText(dir / "level.sav"), c.expected) << c.name;
    }
}

TEST(TextFile, WriteReplacesTheWholeFileWithUtf8AndLeavesNothingElse) {
    testkit::TempDir dir;
    WriteText(dir / "data.usr", "a much longer first content");
    WriteText(dir / "data.usr", kUtf8);
    EXPECT_EQ(ReadBinary(dir / "data.usr"), Bytes(kUtf8));
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"data.usr"});
}

TEST(TextFile, BinaryRoundTripKeepsEveryByte) {
    testkit::TempDir dir;
    std::vector<std::uint8_t> picture;
    for (int i = 0; i < 512; ++i) picture.push_back(static_cast<std::uint8_t>(i * 7));
    WriteBinary(dir / "level.png", picture);
    EXPECT_EQ(ReadBinary(dir / "level.png"), picture);
}

TEST(TextFile, ReadingAMissingFileNamesThePathAndTheReason) {
    testkit::TempDir dir;
    try {
        ReadText(dir / "missing.sav");
        FAIL() << "expected an error";
    } catch (const fs::filesystem_error& error) {
        EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
        EXPECT_EQ(error.path1(), dir / "missing.sav");
        EXPECT_NE(std::string(error.what()).find("missing.sav"), std::string::npos);
    }
}

namespace {

// Makes writes past a few bytes fail as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldSignal_);
    }

private:
    rlimit old_{};
    sighandler_t oldSignal_;
};

}  // namespace

TEST(TextFile, AFailedWriteLeavesTheOldContentAndNoTemporaryFile) {
    testkit::TempDir dir;
    const fs::path file = dir / "data.usr";
    WriteText(file, "old");
    {
        FileSizeLimit fullDisk(8);
        EXPECT_THROW(WriteText(file, "new content, longer than the disk allows"),
                     fs::filesystem_error);
    }
    EXPECT_EQ(ReadText(file), "old");
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"data.usr"});
}

TEST(TextFile, WritingIntoAReadOnlyFolderFailsAndKeepsTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    testkit::TempDir dir;
    const fs::path file = dir / "data.usr";
    WriteText(file, "old");
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    try {
        WriteText(file, "new");
        FAIL() << "expected an error";
    } catch (const fs::filesystem_error& error) {
        EXPECT_EQ(error.code(), std::errc::permission_denied);
        EXPECT_EQ(error.path1(), file);
    }
    EXPECT_EQ(ReadText(file), "old");
}

TEST(TextFile, WritingIntoAMissingFolderNamesThePath) {
    testkit::TempDir dir;
    const fs::path file = dir / "levels" / "a.sav";
    try {
        WriteText(file, "{}");
        FAIL() << "expected an error";
    } catch (const fs::filesystem_error& error) {
        EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
        EXPECT_EQ(error.path1(), file);
    }
}

TEST(TextFile, AFolderInTheWayIsNotReplaced) {
    testkit::TempDir dir;
    fs::create_directory(dir / "a.sav");
    WriteText(dir / "a.sav" / "inside", "kept");
    EXPECT_THROW(WriteText(dir / "a.sav", "{}"), fs::filesystem_error);
    EXPECT_EQ(ReadText(dir / "a.sav" / "inside"), "kept");
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"a.sav"});
}
