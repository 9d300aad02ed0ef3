/*
 * Checks the typed key-value store that keeps its data in an SQLite file: defaults, types,
 * deletion, sharing between connections and processes, and errors on opening. Each test has its
 * own fixture and so its own temporary user folder, where the store creates the file when it is
 * opened. Tests that share a file open it more than once, and close it first where a new process
 * follows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/kv_store.h"
#include "engine/text_file.h"
#include "tests/testkit/child_process.h"
#include "tests/testkit/environment.h"
#include "tests/testkit/temp_dir.h"

namespace fs = std::filesystem;
using engine::KeyValueStore;

namespace {

class KvStoreTest : public testing::Test {
protected:
    // Has to come before `file`, whose path is built from it.
    testkit::TempDataFolders folders;
    fs::path file = folders.User() / "prefs.sqlite";
};

}  // namespace

TEST_F(KvStoreTest, AbsentKeysGiveTheDefaults) {
    KeyValueStore store(file);
    EXPECT_EQ(store.GetInt("timer"), 0);
    EXPECT_EQ(store.GetInt("timer", 1), 1);
    EXPECT_EQ(store.GetFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("username"), "");
    EXPECT_EQ(store.GetString("username", "Player"), "Player");
    // Reading with a default must not store that default.
    EXPECT_FALSE(store.HasKey("timer"));
}

TEST_F(KvStoreTest, ValuesComeBackWithTheirTypes) {
    KeyValueStore store(file);
    // The smallest int, written as a difference because 2147483648 alone does not fit an int.
    store.SetInt("levelsWon", -2147483647 - 1);
    store.SetFloat("volume", 0.1f);
    store.SetFloat("far", -std::numeric_limits<float>::infinity());
    // The length 7 is given because of the zero byte: "caf" is 3 bytes, the accented letter 2,
    // then the zero and "!". Without it the string would end after 5.
    store.SetString("username", std::string("caf\xC3\xA9\0!", 7));

    EXPECT_EQ(store.GetInt("levelsWon"), -2147483647 - 1);
    EXPECT_EQ(store.GetFloat("volume"), 0.1f);
    EXPECT_EQ(store.GetFloat("far"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetString("username"), std::string("caf\xC3\xA9\0!", 7));
}

TEST_F(KvStoreTest, AKeyOfAnotherTypeReadsAsAbsentUntilReplaced) {
    KeyValueStore store(file);
    store.SetString("night", "1");
    // The text "1" is not converted to a number; the caller gets the default, though the key
    // exists.
    EXPECT_EQ(store.GetInt("night", 7), 7);
    EXPECT_EQ(store.GetFloat("night", 7.0f), 7.0f);
    EXPECT_TRUE(store.HasKey("night"));

    // A key holds one value, so setting an int also removes the string.
    store.SetInt("night", 1);
    EXPECT_EQ(store.GetInt("night"), 1);
    EXPECT_EQ(store.GetString("night", "gone"), "gone");
}

TEST_F(KvStoreTest, DeleteKeyAndDeleteAll) {
    KeyValueStore store(file);
    store.SetInt("timer", 1);
    store.SetInt("shake", 0);
    store.SetString("local", "de");

    store.DeleteKey("timer");
    // Deleting a key that does not exist is no error.
    store.DeleteKey("never set");
    EXPECT_FALSE(store.HasKey("timer"));
    // Its value is 0, but `HasKey` asks whether the key is stored, not what it holds.
    EXPECT_TRUE(store.HasKey("shake"));

    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("shake"));
    EXPECT_FALSE(store.HasKey("local"));
}

TEST_F(KvStoreTest, KeysAreDataNeverSql) {
    KeyValueStore store(file);
    store.SetInt("timer", 1);
    const std::string hostile = "x' OR '1'='1'; DROP TABLE prefs; --";
    store.SetString(hostile, "name");
    // Pasted into a statement as text, this key would match every row and delete "timer" too; as a
    // bound value it matches nothing.
    store.DeleteKey("' OR 1=1 --");

    EXPECT_EQ(store.GetString(hostile), "name");
    EXPECT_EQ(store.GetInt("timer"), 1);
}

TEST_F(KvStoreTest, NanIsRefusedAndTheOldValueKept) {
    KeyValueStore store(file);
    store.SetFloat("volume", 0.25f);
    // SQLite stores a NaN as NULL, which could not be read back as a float, so the call throws and
    // 0.25 stays.
    EXPECT_THROW(store.SetFloat("volume", std::nanf("")), std::invalid_argument);
    EXPECT_EQ(store.GetFloat("volume"), 0.25f);
}

TEST_F(KvStoreTest, ReadsAreNeverCached) {
    KeyValueStore reader(file), writer(file);
    // Read once before the write, so that a reader which remembered the missing key would fail on
    // the next check. The writer never calls `Save`.
    EXPECT_EQ(reader.GetInt("levelsWon"), 0);
    writer.SetInt("levelsWon", 3);
    EXPECT_EQ(reader.GetInt("levelsWon"), 3);
    writer.DeleteKey("levelsWon");
    EXPECT_FALSE(reader.HasKey("levelsWon"));
}

TEST_F(KvStoreTest, ASecondProcessSeesWhatTheFirstSaved) {
    // Each side opens the file only after the fork, as SQLite requires.
    int childWrote = testkit::RunInChildProcess([&] {
        KeyValueStore store(file);
        store.SetInt("levelsWon", 12);
        store.SetFloat("volume", 0.75f);
        store.SetString("username", "Ada");
        store.Save();
        return 0;
    });
    ASSERT_EQ(childWrote, 0);
    {
        // The inner block closes this connection before the next fork, so the child does not
        // inherit an open one.
        KeyValueStore store(file);
        EXPECT_EQ(store.GetInt("levelsWon"), 12);
        EXPECT_EQ(store.GetFloat("volume"), 0.75f);
        EXPECT_EQ(store.GetString("username"), "Ada");
        store.SetInt("levelsWon", 13);
        store.DeleteKey("username");
        store.Save();
    }
    int childSaw = testkit::RunInChildProcess([&] {
        KeyValueStore store(file);
        bool seen = store.GetInt("levelsWon") == 13 && !store.HasKey("username");
        // The child's exit code is the only result that reaches the parent, so the checks are
        // packed into it.
        return seen ? 0 : 1;
    });
    EXPECT_EQ(childSaw, 0);
}

TEST_F(KvStoreTest, OpenDefaultUsesPrefsInTheUserFolder) {
    {
        // No path is passed: the default comes from the user folder that the fixture has
        // redirected. The block closes the store before the file is opened again.
        KeyValueStore store = KeyValueStore::OpenDefault();
        EXPECT_EQ(store.File(), file);
        store.SetInt("timer", 1);
    }
    EXPECT_EQ(KeyValueStore(file).GetInt("timer"), 1);
}

TEST_F(KvStoreTest, AnUnreadableFileIsReportedAndLeftAlone) {
    const std::string garbage = "these are a player's bytes, not a database, long enough";
    engine::WriteText(file, garbage);
    try {
        // SQLite does not look at the content on opening, so the constructor has to read from the
        // file to notice. `FAIL` leaves the test if it does not throw.
        KeyValueStore store(file);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
    }
    // The bytes must be the same as before: a failed open may not replace them with a new
    // database.
    EXPECT_EQ(engine::ReadText(file), garbage);
}

TEST_F(KvStoreTest, AMissingFolderIsReportedWithThePath) {
    // SQLite creates a missing file but not a missing folder, so opening fails here.
    fs::path nowhere = folders.User() / "missing" / "prefs.sqlite";
    try {
        KeyValueStore store(nowhere);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(nowhere.string()), std::string::npos)
            << error.what();
    }
}
