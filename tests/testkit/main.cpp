// Entry point shared by every test program.

#include <gmock/gmock.h>

#include "tests/testkit/environment.h"
#include "tests/testkit/temp_dir.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    // Tests never touch the player's own saves, settings or progress: unless a test points it
    // elsewhere, the writable data folder is a fresh one for this run (child processes too).
    testkit::TempDir userData;
    testkit::ScopedEnv userEnv("TILEWAYS_USER_DATA", userData.Path().string());
    return RUN_ALL_TESTS();
}
