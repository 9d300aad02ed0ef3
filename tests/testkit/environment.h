#pragma once
// Environment variables set for one test and restored afterwards, and temporary data folders.

#include <optional>
#include <string>

#include "tests/testkit/temp_dir.h"

namespace testkit {

// No value unsets the variable.
class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::optional<std::string>& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

// Points the app and user data folders (TILEWAYS_APP_DATA, TILEWAYS_USER_DATA) at empty
// temporary folders while it lives.
class TempDataFolders {
public:
    TempDataFolders();

    const std::filesystem::path& App() const { return app_.Path(); }
    const std::filesystem::path& User() const { return user_.Path(); }

private:
    TempDir app_;
    TempDir user_;
    ScopedEnv appEnv_;
    ScopedEnv userEnv_;
};

}  // namespace testkit
