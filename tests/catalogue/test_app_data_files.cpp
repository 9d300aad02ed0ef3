/*
 * Puts something unreadable or too large where the app data folder should hold localization.csv
 * and ScenesList, then checks that both readers give up cleanly. For each kind, a
 * LocalizationManager starts in a fresh world and ScenesList::Load runs directly; both must stay
 * empty and log the reason.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "catalogue/localization_manager.h"
#include "catalogue/scenes_list.h"
#include "engine/data_folders.h"
#include "engine/headless_world.h"
#include "engine/log.h"
#include "tests/testkit/environment.h"

namespace fs = std::filesystem;

namespace {

// What the app data folder may hold instead of a data file; none of it may hang or fill memory.
struct Stand {
    const char* what;
    std::function<void(const fs::path&)> make;
    // Part of the log line expected from each reader, not the whole message.
    const char* reason;
};

const Stand kStands[] = {
    {"FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
     "not a regular file"},
    {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
     "not a regular file"},
    {"folder", [](const fs::path& p) { fs::create_directory(p); }, "not a regular file"},
    {"huge file",
     [](const fs::path& p) {
         // The temporary stream creates an empty file and closes it at once; resizing then makes
         // it one byte larger than the limit.
         std::ofstream{p};
         fs::resize_file(p, engine::kMaxAppDataBytes + 1);
     },
     "more than"},
};

}  // namespace

TEST(AppDataFiles, AreReadOnlyFromRegularFilesOfBoundedSize) {
    for (const Stand& stand : kStands) {
        testkit::TempDataFolders folders;
        stand.make(folders.App() / "localization.csv");
        stand.make(folders.App() / "ScenesList");
        engine::LogCapture log;
        engine::HeadlessWorld world;
        LocalizationManager* table = nullptr;
        world.Build([&](engine::Scene& scene) {
            table = &scene.CreateObject("Localization").AddComponent<LocalizationManager>();
        });
        EXPECT_TRUE(table->languages.empty()) << stand.what;
        EXPECT_EQ(ScenesList::Load().campaignCount(), 0) << stand.what;
        int reported = 0;
        for (const std::string& line : log.Lines())
            reported += line.find(stand.reason) != std::string::npos;
        // Two files are replaced, so the reason must be logged twice, once for each reader.
        EXPECT_EQ(reported, 2) << stand.what;
    }
}
