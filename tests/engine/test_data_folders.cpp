#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/data_folders.h"
#include "engine/text_file.h"
#include "tests/testkit/environment.h"
#include "tests/testkit/temp_dir.h"

namespace fs = std::filesystem;
using engine::AppDataFolder;
using engine::JoinInside;
using engine::UserDataFolder;
using testkit::ScopedEnv;

TEST(DataFolders, EnvironmentOverridesBothFolders) {
    testkit::TempDataFolders folders;
    EXPECT_EQ(AppDataFolder(), folders.App());
    EXPECT_EQ(UserDataFolder(), folders.User());
}

TEST(DataFolders, AppDataFallsBackToTheSourceTree) {
    ScopedEnv unset("TILEWAYS_APP_DATA", std::nullopt);
    EXPECT_EQ(AppDataFolder(), fs::path(TILEWAYS_SOURCE_DATA_DIR));
}

struct UserFolderCase {
    const char* name;
    std::optional<std::string> userData;
    std::optional<std::string> xdgDataHome;  // below the temp folder when relative to it
    bool xdgRelative;
    std::string expected;  // below the temp folder
};

TEST(DataFolders, UserDataFollowsTheOverrideThenXdgThenHome) {
    const std::vector<UserFolderCase> cases = {
        {"override", "mine", "xdg", false, "mine"},
        {"empty override is unset", "", "xdg", false, "xdg/tileways"},
        {"xdg", std::nullopt, "xdg", false, "xdg/tileways"},
        {"relative xdg is ignored", std::nullopt, "xdg", true, "home/.local/share/tileways"},
        {"no xdg", std::nullopt, std::nullopt, false, "home/.local/share/tileways"},
    };
    for (const UserFolderCase& c : cases) {
        testkit::TempDir root;
        auto below = [&](const std::optional<std::string>& name) -> std::optional<std::string> {
            if (!name || name->empty()) return name;
            return (root / *name).string();
        };
        ScopedEnv user("TILEWAYS_USER_DATA", below(c.userData));
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgRelative ? c.xdgDataHome : below(c.xdgDataHome));
        ScopedEnv home("HOME", (root / "home").string());

        fs::path folder = UserDataFolder();
        EXPECT_EQ(folder, root / c.expected) << c.name;
        EXPECT_TRUE(fs::is_directory(folder)) << c.name << ": created on demand";
    }
}

TEST(DataFolders, UserDataThatCannotBeCreatedNamesThePath) {
    testkit::TempDir root;
    engine::WriteText(root / "file", "not a folder");
    std::string blocked = (root / "file" / "tileways").string();
    ScopedEnv user("TILEWAYS_USER_DATA", blocked);
    try {
        UserDataFolder();
        FAIL() << "expected an error";
    } catch (const fs::filesystem_error& error) {
        EXPECT_NE(std::string(error.what()).find(blocked), std::string::npos) << error.what();
    }
}

TEST(DataFolders, JoinInsideKeepsNamesInTheirFolder) {
    const fs::path folder = "/data/levels";
    for (std::string name : {"level.sav", ".sav", "sub/level.sav", "./a.sav", "a..b.sav",
                             "..hidden.sav", "caf\xC3\xA9.sav"}) {
        EXPECT_EQ(JoinInside(folder, name), folder / name) << name;
    }
}

TEST(DataFolders, JoinInsideRefusesNamesThatEscape) {
    const fs::path folder = "/data/levels";
    for (std::string name :
         {std::string(""), std::string("/etc/passwd"), std::string(".."), std::string("../x.sav"),
          std::string("a/../../x.sav"), std::string("a/.."), std::string("a/../b.sav"),
          std::string("a\0b.sav", 7)}) {
        EXPECT_THROW(JoinInside(folder, name), std::invalid_argument) << name;
    }
}
