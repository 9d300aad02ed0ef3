/*
 * Tests reading and writing files against a real temporary folder on a POSIX system. Reads convert
 * marked encodings to UTF-8, and bounded reads also limit the size and the kind of file. Writes
 * are expected to be all or nothing: after a failure the old content is still there and no
 * temporary file is left beside it. Several tests therefore list the folder as well as reading the
 * file. Links, special files and leftovers of dead processes are set up with direct system calls.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

// Builds from a view with a length, so zero bytes inside a std::string survive.
std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Includes names that start with a dot, which is how stray temporaries show up. The order of a
// directory listing is unspecified, so a caller expecting several names has to sort them.
std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// "hé€😀" in the encodings a level file may arrive in.
const std::string kUtf8 = "h\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
// U+FFFD in UTF-8, the character that replaces input which cannot be decoded.
const std::string kReplacement = "\xEF\xBF\xBD";

struct EncodingCase {
    const char* name;
    std::string bytes;
    std::string expected;
};

}  // namespace

TEST(TextFile, ByteOrderMarksAreDetectedAndConvertedToUtf8) {
    using namespace std::string_literals;
    // Literals containing \0 need the s suffix, or the string would end at the first zero byte.
    // The emoji U+1F600 lies beyond 16 bits and is stored as the pair D83D DE00, so little-endian
    // bytes read 3D D8 00 DE. Half of such a pair, or a single byte left at the end, becomes one
    // replacement character while the text around it is kept.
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
    // The second text is shorter, so a write that did not drop the old content would leave its
    // tail behind.
    WriteText(dir / "data.usr", kUtf8);
    EXPECT_EQ(ReadBinary(dir / "data.usr"), Bytes(kUtf8));
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"data.usr"});
}

TEST(TextFile, BinaryRoundTripKeepsEveryByte) {
    testkit::TempDir dir;
    std::vector<std::uint8_t> picture;
    // 7 and 256 share no factor, so any 256 consecutive values of i produce every byte once,
    // including zero and both line-end characters.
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
        // Exceeding the limit raises SIGXFSZ, which ends the process by default. Ignoring it first
        // makes the write return an error instead.
        oldSignal_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        // Only the soft limit changes; the hard limit stays, so an unprivileged process may raise
        // the soft one again afterwards.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes back before the signal handler, so there is no moment when the low limit
        // could kill the process.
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
        // The text has 40 bytes against a limit of 8, so the write breaks off partway.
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
    // The file itself stays writable; only creating entries in the folder is forbidden. The
    // expected failure therefore shows that a write needs a new entry beside the target.
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    try {
        WriteText(file, "new");
        FAIL() << "expected an error";
    } catch (const fs::filesystem_error& error) {
        EXPECT_EQ(error.code(), std::errc::permission_denied);
        // The error names the file the caller asked for, not a temporary one.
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
    // The file inside gives the folder content that would be lost if it were replaced.
    WriteText(dir / "a.sav" / "inside", "kept");
    EXPECT_THROW(WriteText(dir / "a.sav", "{}"), fs::filesystem_error);
    EXPECT_EQ(ReadText(dir / "a.sav" / "inside"), "kept");
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"a.sav"});
}

TEST(TextFile, OnlyRegularFilesAreReplaced) {
    testkit::TempDir dir;
    // Opening a FIFO for writing normally blocks until a reader appears, so the refusal has to
    // come without waiting for one.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    struct Case {
        fs::path target;
        fs::file_type before;
    };
    for (const Case& c :
         {Case{dir / "fifo", fs::file_type::fifo}, Case{dir / "folder", fs::file_type::directory},
          Case{"/dev/null", fs::file_type::character}}) {
        EXPECT_THROW(WriteText(c.target, "{}"), fs::filesystem_error) << c.target;
        // symlink_status looks at the entry itself, so a target swapped for a regular file or a
        // link would be noticed.
        EXPECT_EQ(fs::symlink_status(c.target).type(), c.before) << c.target;
    }
    EXPECT_EQ(FolderEntries(dir.Path()).size(), 2u);
}

TEST(TextFile, ALinkIsFollowedAndStaysALink) {
    testkit::TempDir dir;
    fs::create_directory(dir / "real");
    WriteText(dir / "real" / "level.sav", "old");
    // Relative link targets are resolved from the folder of the link, not from the working
    // directory.
    fs::create_symlink("real/level.sav", dir / "link.sav");
    fs::create_symlink("link.sav", dir / "link2.sav");
    // The write passes through two links. Renaming a new file over link2.sav would have turned it
    // into a regular file, and real/level.sav would still say old.
    WriteText(dir / "link2.sav", "new");
    EXPECT_TRUE(fs::is_symlink(dir / "link.sav"));
    EXPECT_TRUE(fs::is_symlink(dir / "link2.sav"));
    EXPECT_EQ(ReadText(dir / "real" / "level.sav"), "new");
    EXPECT_EQ(engine::WriteTarget(dir / "link2.sav"), dir / "real/level.sav");
    // A link to a FIFO is refused like the FIFO itself, a dangling one creates its target.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink("fifo", dir / "to_fifo");
    EXPECT_THROW(WriteText(dir / "to_fifo", "{}"), fs::filesystem_error);
    fs::create_symlink("real/new.sav", dir / "dangling");
    WriteText(dir / "dangling", "made");
    EXPECT_EQ(ReadText(dir / "real" / "new.sav"), "made");
    // A loop of links is refused.
    fs::create_symlink("loop_b", dir / "loop_a");
    fs::create_symlink("loop_a", dir / "loop_b");
    EXPECT_THROW(WriteText(dir / "loop_a", "{}"), fs::filesystem_error);
}

TEST(TextFile, TemporariesOfDeadWritersAreRemovedAtTheNextWrite) {
    testkit::TempDir dir;
    // A process id that is surely gone: a child that has been waited for.
    pid_t child = fork();
    // _exit leaves the child at once, without running the exit handlers or flushing the buffers it
    // inherited from the test program.
    if (child == 0) _exit(0);
    ASSERT_GT(child, 0);
    // Until it is waited for, a finished child remains a zombie and its process id still exists.
    waitpid(child, nullptr, 0);
    const std::string dead = ".data.usr.tmp" + std::to_string(child) + "-0";
    // The parent of the test process serves as a writer that is still running, so its temporary
    // must survive.
    const std::string alive = ".data.usr.tmp" + std::to_string(getppid()) + "-3";
    // It carries the dead id but belongs to another target, so writing data.usr must not touch it.
    const std::string other = ".other.tmp" + std::to_string(child) + "-0";
    for (const std::string& name : {dead, alive, other}) WriteText(dir / name, "partial");
    WriteText(dir / "data.usr", "whole");
    std::vector<std::string> left = FolderEntries(dir.Path());
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = {alive, other, "data.usr"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
}

TEST(TextFile, BoundedReadsTakeRegularFilesWithinTheLimitOnly) {
    testkit::TempDir dir;
    WriteText(dir / "small", "12345");
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    // /dev/zero never ends; the link must be followed and its target rejected before any attempt
    // to read it whole.
    fs::create_symlink("/dev/zero", dir / "zero");
    // The limit is inclusive: 5 bytes pass with a limit of 5, and the same file is refused below
    // with 4.
    EXPECT_EQ(engine::ReadLocalText(dir / "small", 5), "12345");
    struct Case {
        fs::path path;
        const char* reason;
        bool missing;
    };
    for (const Case& c : {Case{dir / "small", "the file has more than 4 bytes", false},
                          Case{dir / "fifo", "not a regular file", false},
                          Case{dir / "zero", "not a regular file", false},
                          Case{dir.Path(), "not a regular file", false},
                          Case{dir / "missing", "No such file or directory", true}}) {
        try {
            engine::ReadLocalText(c.path, 4);
            // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the
            // test.
            ADD_FAILURE() << c.path << " was read";
        } catch (const engine::ReadError& error) {
            EXPECT_STREQ(error.what(), c.reason) << c.path;
            EXPECT_EQ(error.missing(), c.missing) << c.path;
        }
    }
    // A local name that looks like a web address is still a local file.
    fs::create_directories(dir / "http:" / "example.com");
    WriteText(dir / "http:" / "example.com" / "x.sav", "local");
    // The system treats the doubled slash in the path as a single one, so this reaches the http:
    // folder created above.
    EXPECT_EQ(engine::ReadLocalText(dir.Path().string() + "/http://example.com/x.sav", 10),
              "local");
}
